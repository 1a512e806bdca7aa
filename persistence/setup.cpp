// Loading LATTICECFG resources: SetupLattice, SetupDlgLattice, SetupMultiLattice and the load a
// control makes of its own resource when it is created.
//
// A resource is read and checked whole before the control is touched: a wrong version answers
// LCLOAD_VERSION and a truncated or malformed one LCLOAD_PARSE, both leaving the control as it
// was. Everything is applied through the control's messages, so these functions work from
// outside the control's message handling.
#include "persistence/setup.h"

#include <cstdio>
#include <cstring>

#include "frame/config_handles.h"
#include "lattice.h"
#include "model/model_messages.h"

namespace lattice {

namespace {

// Counts the terminating NUL, so the longest composed name has 79 characters.
constexpr size_t kNameBuffer = 80;

// A resource can be named by a number packed into the pointer. Such a value counts as present and
// must not be read as a string, so IS_INTRESOURCE is tested before name[0].
bool MissingName(LPCSTR name) noexcept {
  if (name == nullptr) return true;
  return !IS_INTRESOURCE(name) && name[0] == '\0';
}

}  // namespace

bool ComposeResourceName(const char* prefix, int id, std::string* name) noexcept {
  char buf[kNameBuffer];
  const int n = std::snprintf(buf, sizeof buf, LATTICE_RESNAME_FORMAT, prefix != nullptr ? prefix : "", id);
  // snprintf answers the length the full name needs, so 80 or more means it was cut. Such a name
  // is refused, since a shortened one could match another resource. Prefix "Orders" with id 101
  // fits and gives "OrdersLattice101".
  if (n < 0 || static_cast<size_t>(n) >= sizeof buf) return false;
  try {
    name->assign(buf);
  } catch (...) {
    return false;
  }
  return true;
}

int32_t ApplyConfigImage(HWND control, const ConfigImage& image) noexcept {
  SendMessageA(control, LCM_RESET, 0, 0);
  if (image.resetOnly) return LCLOAD_PARSE;
  if (image.version >= 12 && image.style != 0) {
    const DWORD style = static_cast<DWORD>(SendMessageA(control, LCM_GETSTYLE, 0, 0));
    // Only the low word is replaced, because the high word holds the general window style bits:
    // 0x50010000 with image style 0x0003 gives 0x50010003.
    SendMessageA(control, LCM_SETSTYLE, 0, static_cast<LPARAM>((style & 0xFFFF0000u) | image.style));
  }
  if (image.hasTableSettings) {
    SendMessageA(control, LCM_SETCOLWIDTH, LC_LABELCOL, image.labelWidth);
    SendMessageA(control, LCM_SETEXTSTYLE, 0, static_cast<LPARAM>(image.extStyle));
    SendMessageA(control, LCM_SETCOLSTYLE, LC_LABELCOL, image.labelColStyle);
    // Keep this just before the resize message: the script writer likewise moves the cursor to the
    // heading row before it asks for the heading's resize value.
    SendMessageA(control, LCM_SETCURSOR, 0, LC_HEADINGROW);
    SendMessageA(control, LCM_SETROWRESIZE, 0, image.headingResize);
  } else {
    SendMessageA(control, LCM_SETCOLWIDTH, LC_LABELCOL, 0);
  }
  if (image.columns.empty()) return LCLOAD_PARSE;
  // The columns must exist before they are described by index. A negative answer ends the load
  // with the reset and the settings above already sent.
  if (SendMessageA(control, LCM_SETCOLCOUNT, image.columns.size(), 0) < 0) return LCLOAD_NOMEMORY;
  for (size_t i = 0; i < image.columns.size(); ++i) {
    const ConfigImageColumn& c = image.columns[i];
    LATTICECOLDESC25 desc = {};
    desc.wVersion = LATTICE_CFG_VERSION;
    desc.wStyle = c.style;
    desc.wType = c.type;
    desc.wLength = c.length;
    desc.nWidth = c.width;
    desc.dwData1 = c.data1;
    desc.dwData2 = c.data2;
    desc.dwEditStyle = c.editStyle;
    // The descriptor borrows the image's strings, which stay alive for the call because
    // SendMessageA returns only after the message is handled.
    desc.lpszPicture = const_cast<LPSTR>(c.picture.c_str());
    desc.lpszHeading = const_cast<LPSTR>(c.heading.c_str());
    desc.lpszName = const_cast<LPSTR>(c.name.c_str());
    desc.lpszList = c.hasList ? const_cast<LPSTR>(c.list.c_str()) : nullptr;
    SendMessageA(control, LCM_SETCOLDESC25, i, reinterpret_cast<LPARAM>(&desc));
  }
  return LCLOAD_OK;
}

int SetupFromResource(HINSTANCE module, const char* name, HWND control) noexcept {
  return SetupLattice(module, name, control);
}

}  // namespace lattice

using namespace lattice;

extern "C" int WINAPI SetupLattice(HINSTANCE hInst, LPCSTR lpszResName, HWND hwndLattice) {
  if (!IsGridWindow(hwndLattice)) return LCERR_BADHANDLE;
  if (MissingName(lpszResName)) return LCERR_NULLPOINTER;
  if (hInst == nullptr) return LCERR_BADHANDLE;
  HRSRC found = FindResourceA(hInst, lpszResName, LATTICE_RESTYPE);
  if (found == nullptr) return LCERR_NORESOURCE;
  HGLOBAL loaded = LoadResource(hInst, found);
  if (loaded == nullptr) return LCERR_NORESOURCE;
  const void* data = LockResource(loaded);
  if (data == nullptr) {
    FreeResource(loaded);
    return LCERR_RESOURCELOCK;
  }
  ConfigImage image;
  // The resource size bounds the reading, and the result is checked before the control gets any
  // message that changes it.
  int32_t result = ReadConfigResource(static_cast<const uint8_t*>(data),
                                      SizeofResource(hInst, found), DialogBaseX(), &image);
  FreeResource(loaded);
  if (result != LCLOAD_OK) return result;
  result = ApplyConfigImage(hwndLattice, image);
  // Repaints even when applying failed, since the control has been reset by then.
  InvalidateRect(hwndLattice, nullptr, TRUE);
  UpdateWindow(hwndLattice);
  return result;
}

extern "C" int WINAPI SetupDlgLattice(HINSTANCE hInst, HWND hwndDlg, int nID, LPCSTR lpszResName,
                                      LPCSTR lpszPrefix) {
  if (hwndDlg == nullptr || !IsWindow(hwndDlg)) return LCERR_BADHANDLE;
  HWND control = GetDlgItem(hwndDlg, nID);
  // An explicit name wins over the prefix, and a numeric resource id counts as a name.
  if (!MissingName(lpszResName)) return SetupLattice(hInst, lpszResName, control);
  if (lpszPrefix == nullptr || lpszPrefix[0] == '\0') return LCERR_NULLPOINTER;
  std::string name;
  if (!ComposeResourceName(lpszPrefix, nID, &name)) return LCERR_NORESOURCE;
  return SetupLattice(hInst, name.c_str(), control);
}

extern "C" int WINAPI SetupMultiLattice(HINSTANCE hInst, HWND hwndDlg, LPCSTR lpszPrefix) {
  if (hwndDlg == nullptr || !IsWindow(hwndDlg)) return LCERR_BADHANDLE;
  if (lpszPrefix == nullptr || lpszPrefix[0] == '\0') return LCERR_NULLPOINTER;
  int result = 0;
  // Stops at the first control that fails and returns its result; controls before it stay loaded
  // and later ones are not touched. A dialog without grid controls answers 0.
  ForEachGridChild(hwndDlg, [&](HWND child) {
    std::string name;
    result = ComposeResourceName(lpszPrefix, static_cast<int>(GetDlgCtrlID(child)), &name)
                 ? SetupLattice(hInst, name.c_str(), child)
                 : LCERR_NORESOURCE;
    return result == 0;
  });
  return result;
}
