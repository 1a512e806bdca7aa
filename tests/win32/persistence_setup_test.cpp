// LATTICECFG resources compiled by windres (tests/win32/data/setup_resources.rc, a
// resource-only DLL): SetupLattice with every version and kind of damage, SetupDlgLattice,
// SetupMultiLattice, and the load a grid makes of its own resource when a dialog creates it.
#include "persistence_fixture.h"

namespace {

using namespace persistence_test;

// Returning FALSE for every message leaves each one to the default dialog handling, so whatever
// the grids in a dialog hold comes from their own creation or from the calls a test makes.
INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

HINSTANCE Resources() {
  // The static loads the DLL on the first call only, and the module stays loaded for the whole
  // run. A failed load stays null and is caught in SetUp.
  static HINSTANCE module = LoadLibraryA("setup_resources.dll");
  return module;
}

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here skips the test body, but TearDown still runs. The grid is then still null,
    // which is why TearDown checks it.
    ASSERT_NE(Resources(), nullptr);
    grid = Host().CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS);
  }
  void TearDown() override {
    if (grid != nullptr) DestroyWindow(grid);
  }
  // A grid configured by hand: what a refused load must leave alone.
  void Preconfigure() {
    // The column has to exist before the messages below can address column 0.
    Send(grid, LCM_SETCOLCOUNT, 1);
    Send(grid, LCM_SETCOLTYPE, 0, LCT_REAL8);
    Send(grid, LCM_SETCOLNAME, 0, Ptr("kept"));
    // Extended style 0 differs from the 1 that the version-25 headers here carry, so an applied
    // header shows up in ExpectTable.
    Send(grid, LCM_SETEXTSTYLE, 0, 0);
  }
  // A reference grid set with the same width units, for widths read back through the base unit.
  long UnitsAfterRoundTrip(long units) {
    // Width units are converted and rounded with the base unit of the machine, so a test can't
    // expect its literal back. Sending the same units through a second grid gives the expected
    // value the same rounding.
    HWND ref = Host().CreateGrid(LCS_NUMBERS | LCS_ROWNUMBERS, 900);
    Send(ref, LCM_SETCOLCOUNT, 1);
    Send(ref, LCM_SETCOLWIDTH, 0, units);
    const long back = static_cast<long>(Send(ref, LCM_GETCOLWIDTH, 0));
    DestroyWindow(ref);
    return back;
  }
  // The column count and the table settings a version-25 header carries.
  void ExpectTable(long columns, long styleLow, long labelUnits, long ext, long labelStyle,
                   long headingResize) {
    EXPECT_EQ(Send(grid, LCM_GETCOLCOUNT), columns);
    // The low word holds the control's own style bits; the WS_ bits of the window sit in the high
    // word.
    EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0xFFFF, styleLow);
    EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, LC_LABELCOL), UnitsAfterRoundTrip(labelUnits));
    EXPECT_EQ(Send(grid, LCM_GETEXTSTYLE), ext);
    EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, LC_LABELCOL), labelStyle);
    // The resize setting is read for the row under the cursor, so the cursor goes to the heading
    // row first. It is left there when the helper returns.
    Send(grid, LCM_SETCURSOR, 0, LC_HEADINGROW);
    EXPECT_EQ(Send(grid, LCM_GETROWRESIZE, 0), headingResize);
  }
  HWND grid = nullptr;
};

TEST_F(Setup, Version25LoadsColumnsAndTableSettings) {
  ASSERT_EQ(SetupLattice(Resources(), "Orders", grid), 0);
  ExpectTable(2, 0x40F0, 36, 1, 0x0081, 2);
  EXPECT_EQ(Send(grid, LCM_GETCOLTYPE, 0), LCT_INT4);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 0), LCCS_EDIT | LCCS_RIGHT);
  EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, 0), UnitsAfterRoundTrip(30));
  EXPECT_EQ(static_cast<DWORD>(Send(grid, LCM_GETCOLDATA1, 0)), 0x00020001u);
  EXPECT_EQ(static_cast<DWORD>(Send(grid, LCM_GETCOLDATA2, 0)), 0x00040003u);
  EXPECT_EQ(Send(grid, LCM_GETCOLEDITSTYLE, 0), 5);
  EXPECT_EQ(Heading(grid, 0), "Count\r\nof items");
  char picture[LC_MAXPICTURE] = {};
  Send(grid, LCM_GETCOLPICTURE, 0, Ptr(picture));
  EXPECT_STREQ(picture, "#,##0");
  EXPECT_EQ(ColName(grid, 1), "name");
  EXPECT_EQ(Send(grid, LCM_GETCOLLENGTH, 1), 21);
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 1), LCCS_SORTKEY1);
  char list[16] = {};
  Send(grid, LCM_GETCOLLIST, 1, Ptr(list));
  EXPECT_STREQ(list, "a\tb");
}

TEST_F(Setup, ResultsAndRefusalsLeaveTheControlAlone) {
  struct Case {
    HINSTANCE module;
    const char* name;
    bool useGrid;
    int result;
  } cases[] = {
      {Resources(), "Orders", false, LCERR_BADHANDLE},
      {Resources(), nullptr, true, LCERR_NULLPOINTER},
      {Resources(), "", true, LCERR_NULLPOINTER},
      {nullptr, "Orders", true, LCERR_BADHANDLE},
      {Resources(), "Missing", true, LCERR_NORESOURCE},
      {Resources(), "V11Bad", true, LCLOAD_VERSION},
      {Resources(), "V26", true, LCLOAD_VERSION},
      {Resources(), "Truncated", true, LCLOAD_PARSE},
      {Resources(), "OpenString", true, LCLOAD_PARSE},
      {Resources(), "ShortHeader", true, LCLOAD_PARSE},
  };
  // The settings must differ from those of a new grid, or a refused load that reset the control
  // could go unnoticed.
  Preconfigure();
  // One reading serves all cases: none may change anything, so a change made by an early case also
  // fails the later ones.
  const GridConfig before = ReadGridConfig(grid);
  for (const Case& c : cases) {
    EXPECT_EQ(SetupLattice(c.module, c.name, c.useGrid ? grid : nullptr), c.result)
        << (c.name != nullptr ? c.name : "(null)");
    EXPECT_EQ(ReadGridConfig(grid), before) << (c.name != nullptr ? c.name : "(null)");
  }
  // Windows that are not grid controls are refused.
  EXPECT_EQ(SetupLattice(Resources(), "Orders", Host().hwnd()), LCERR_BADHANDLE);
  HWND button = CreateWindowA("BUTTON", "b", WS_CHILD, 0, 0, 10, 10, Host().hwnd(), nullptr,
                              nullptr, nullptr);
  EXPECT_EQ(SetupLattice(Resources(), "Orders", button), LCERR_BADHANDLE);
  DestroyWindow(button);
}

TEST_F(Setup, NoColumnsResetsAndAppliesTheHeader) {
  Preconfigure();
  // LCLOAD_PARSE does not by itself mean an untouched control. Unlike the damaged resources above,
  // this one removes the column set by Preconfigure and applies its table settings.
  EXPECT_EQ(SetupLattice(Resources(), "Empty25", grid), LCLOAD_PARSE);
  ExpectTable(0, 0x40F0, 44, 1, 0x0041, 1);
}

TEST_F(Setup, OlderVersionsWidthsCheckBoxesAndNumberedNames) {
  // The low word is the horizontal base unit, and a width unit is a quarter of it. With a base of
  // 8, 64 pixels give (512 + 8) / 16 = 32 units.
  const long base = LOWORD(GetDialogBaseUnits());
  struct Case {
    const char* name;
    long type, length, width;
    const char* heading;
  } cases[] = {
      // 64 pixels read as the nearest width units, halves up.
      {"V11", LCT_INT4, 4, UnitsAfterRoundTrip((64 * 8 + base) / (2 * base)), "eleven"},
      {"V12Width", LCT_INT4, 4, UnitsAfterRoundTrip((64 * 8 + base) / (2 * base)), ""},
      {"V13Width", LCT_INT4, 4, UnitsAfterRoundTrip(64), ""},
      {"V14Zero", LCT_INT2, 2, UnitsAfterRoundTrip(24), "fourteen"},
      {"Check2", LCT_CHECKBOX, 4, UnitsAfterRoundTrip(20), ""},
      {MAKEINTRESOURCEA(300), LCT_INT1, 1, UnitsAfterRoundTrip(20), "by number"},
  };
  // This differs from the style the grid was created with, so the check in the loop shows that no
  // load replaced it.
  Send(grid, LCM_SETSTYLE, 0, LCS_OWNERDEF | LCS_ROWNUMBERS);
  for (const Case& c : cases) {
    // A numbered name is an integer stored in a pointer. It must be recognised before the trace
    // treats it as text, since reading address 300 would fault.
    const bool numbered = IS_INTRESOURCE(c.name);
    SCOPED_TRACE(numbered ? "300" : c.name);
    ASSERT_EQ(SetupLattice(Resources(), c.name, grid), 0);
    ASSERT_EQ(Send(grid, LCM_GETCOLCOUNT), 1);
    EXPECT_EQ(Send(grid, LCM_GETCOLTYPE, 0), c.type);
    EXPECT_EQ(Send(grid, LCM_GETCOLLENGTH, 0), c.length);
    EXPECT_EQ(Send(grid, LCM_GETCOLWIDTH, 0), c.width);
    EXPECT_EQ(Heading(grid, 0), c.heading);
    // A style word of 0 leaves the window style; versions before 25 set no label width.
    EXPECT_EQ(Send(grid, LCM_GETSTYLE) & 0xFFFF, LCS_OWNERDEF | LCS_ROWNUMBERS);
  }
  // The loop reuses one grid, so this reads the column left by the last case, resource 300.
  EXPECT_EQ(Send(grid, LCM_GETCOLSTYLE, 0), 0);
}

TEST_F(Setup, DialogGridsComeUpFromTheirResources) {
  // The grids load their resources while the dialog creates them, so the results can be read as
  // soon as this returns.
  HWND dlg = CreateDialogParamA(Resources(), "SETUPDLG", Host().hwnd(), QuietDialog, 0);
  ASSERT_NE(dlg, nullptr);
  HWND orders = GetDlgItem(dlg, 7), fallback = GetDlgItem(dlg, 8), plain = GetDlgItem(dlg, 101);
  EXPECT_EQ(Send(orders, LCM_GETCOLCOUNT), 2) << "window text 'Orders' names the resource";
  EXPECT_EQ(Heading(orders, 1), "Name");
  EXPECT_EQ(Send(fallback, LCM_GETCOLCOUNT), 1) << "'FallbackLattice8' is loaded instead";
  EXPECT_EQ(Heading(fallback, 0), "fallback");
  EXPECT_EQ(Send(plain, LCM_GETCOLCOUNT), 0);

  // SetupDlgLattice: the name given, else prefix + "Lattice" + id.
  EXPECT_EQ(SetupDlgLattice(Resources(), dlg, 101, "", "Order"), 0);
  EXPECT_EQ(Heading(plain, 0), "order");
  EXPECT_EQ(SetupDlgLattice(Resources(), dlg, 101, "Orders", nullptr), 0);
  EXPECT_EQ(Send(plain, LCM_GETCOLCOUNT), 2);
  EXPECT_EQ(SetupDlgLattice(Resources(), dlg, 101, nullptr, ""), LCERR_NULLPOINTER);
  EXPECT_EQ(SetupDlgLattice(Resources(), dlg, 101, nullptr, nullptr), LCERR_NULLPOINTER);
  EXPECT_EQ(SetupDlgLattice(Resources(), dlg, 999, "Orders", nullptr), LCERR_BADHANDLE);
  EXPECT_EQ(SetupDlgLattice(Resources(), nullptr, 101, "Orders", nullptr), LCERR_BADHANDLE);
  EXPECT_EQ(SetupDlgLattice(Resources(), dlg, 101, "", "Nowhere"), LCERR_NORESOURCE);
  // The composed name has 80 + 10 = 90 characters and must simply end as a resource that is not
  // found.
  const std::string longPrefix(80, 'P');
  EXPECT_EQ(SetupDlgLattice(Resources(), dlg, 101, "", longPrefix.c_str()), LCERR_NORESOURCE);
  DestroyWindow(dlg);
}

TEST_F(Setup, MultiStopsAtTheFirstFailure) {
  const DLGPROC proc = QuietDialog;
  HWND dlg = CreateDialogParamA(Resources(), "MULTIDLG", Host().hwnd(), proc, 0);
  ASSERT_NE(dlg, nullptr);
  // This complete load is the baseline: the "m" headings that remain after the next load show
  // which controls it left alone.
  EXPECT_EQ(SetupMultiLattice(Resources(), dlg, "Multi"), 0);
  EXPECT_EQ(Heading(GetDlgItem(dlg, 201), 0), "m201");
  EXPECT_EQ(Heading(GetDlgItem(dlg, 202), 0), "m202");
  EXPECT_EQ(Heading(GetDlgItem(dlg, 203), 0), "m203");
  // The result is that of the first failure, at 202. Control 201 keeps its new configuration, as
  // nothing is rolled back.
  EXPECT_EQ(SetupMultiLattice(Resources(), dlg, "Stop"), LCLOAD_PARSE);
  EXPECT_EQ(Heading(GetDlgItem(dlg, 201), 0), "s201");
  EXPECT_EQ(Heading(GetDlgItem(dlg, 202), 0), "m202") << "a truncated resource changes nothing";
  EXPECT_EQ(Heading(GetDlgItem(dlg, 203), 0), "m203") << "controls after the failure stay";
  EXPECT_EQ(SetupMultiLattice(Resources(), dlg, ""), LCERR_NULLPOINTER);
  EXPECT_EQ(SetupMultiLattice(Resources(), dlg, nullptr), LCERR_NULLPOINTER);
  EXPECT_EQ(SetupMultiLattice(Resources(), nullptr, "Multi"), LCERR_BADHANDLE);
  EXPECT_EQ(SetupMultiLattice(nullptr, dlg, "Multi"), LCERR_BADHANDLE);
  DestroyWindow(dlg);
  HWND none = CreateDialogParamA(Resources(), "NOGRIDDLG", Host().hwnd(), proc, 0);
  // With no grid to load the call succeeds. A null dialog would give LCERR_BADHANDLE, so the 0
  // also shows that the dialog was created.
  EXPECT_EQ(SetupMultiLattice(Resources(), none, "Multi"), 0);
  DestroyWindow(none);
}

}  // namespace
