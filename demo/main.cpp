// latticedemo: a dialog application that places MKLattice controls by class name, the way
// applications use the control.
//
//   latticedemo                               runs the dialog
//   latticedemo --screenshot FILE             shows the dialog, renders it into FILE (PNG), exits
//   latticedemo --screenshot-dropdown FILE    the same with the status list of an order open
//
// The orders grid is editable: the dialog hears LCN_ENDEDIT and shows the stored value as the
// grid formats it, and answers the customer editor's ellipsis button (LCN_BUTTONCLICK).
#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <string>
#include <initializer_list>
#include <cwchar>

#include "demo.h"
#include "grids.h"
#include "lattice.h"
#include "screenshot.h"

namespace {

const wchar_t* g_screenshotPath = nullptr;
bool g_screenshotDropDown = false;
int g_exitCode = 0;
bool g_editCancelled = false;  // an edit was just cancelled by Escape, which also sends IDCANCEL
const UINT_PTR kScreenshotTimer = 1;

void Describe(HWND dlg) {
  char text[256];
  int grids = 0;
  for (int id : {IDC_ORDERS, IDC_VIRTUAL, IDC_SMALL}) {
    if (GetDlgItem(dlg, id) != nullptr) ++grids;
  }
  std::snprintf(text, sizeof text, "%d grid controls created (LatticeLoadLib answers %u).", grids,
                static_cast<unsigned>(LatticeLoadLib()));
  SetDlgItemTextA(dlg, IDC_STATUS, text);
}

bool GridsHoldTheirRows(HWND dlg) {
  const struct {
    int id;
    LRESULT rows;
  } expected[] = {{IDC_ORDERS, 300}, {IDC_VIRTUAL, 10000000}, {IDC_SMALL, 4}};
  for (const auto& e : expected) {
    if (SendDlgItemMessageA(dlg, e.id, LCM_GETROWCOUNT, 0, 0) != e.rows) return false;
  }
  return true;
}

// "Save layout..." and "Load layout...": the orders grid's column layout as resource-script
// text, the form a developer pastes into the application's .rc file (see the README).
const char kLayoutName[] = "Orders";
const char kLayoutFilter[] = "Resource scripts (*.rc;*.dlg)\0*.rc;*.dlg\0All files (*.*)\0*.*\0";

bool ChooseFile(HWND dlg, bool save, char* path, DWORD size) {
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dlg;
  ofn.lpstrFilter = kLayoutFilter;
  ofn.lpstrFile = path;
  ofn.nMaxFile = size;
  ofn.lpstrDefExt = "rc";
  ofn.lpstrTitle = save ? "Save the orders layout" : "Load the orders layout";
  ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
              (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  return save ? GetSaveFileNameA(&ofn) != 0 : GetOpenFileNameA(&ofn) != 0;
}

void Status(HWND dlg, const std::string& text) { SetDlgItemTextA(dlg, IDC_STATUS, text.c_str()); }

void SaveLayout(HWND dlg) {
  char path[MAX_PATH] = "orders.rc";
  if (!ChooseFile(dlg, true, path, sizeof path)) return;
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2048);
  const int result = text != nullptr ? DlgBuffSaveLattice(text, kLayoutName, GetDlgItem(dlg, IDC_ORDERS))
                                     : LCLOAD_NOMEMORY;
  bool written = false;
  if (result == LCLOAD_OK) {
    const char* p = static_cast<const char*>(GlobalLock(text));
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    DWORD done = 0;
    written = p != nullptr && file != INVALID_HANDLE_VALUE &&
              WriteFile(file, p, static_cast<DWORD>(lstrlenA(p)), &done, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (p != nullptr) GlobalUnlock(text);
  }
  if (text != nullptr) GlobalFree(text);
  Status(dlg, written ? std::string("Layout written to ") + path
                      : "The layout could not be written (" + std::to_string(result) + ").");
}

void LoadLayout(HWND dlg) {
  char path[MAX_PATH] = "";
  if (!ChooseFile(dlg, false, path, sizeof path)) return;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Status(dlg, std::string("Cannot open ") + path);
    return;
  }
  const DWORD size = GetFileSize(file, nullptr);
  HGLOBAL text = size != INVALID_FILE_SIZE ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 1) : nullptr;
  char* p = text != nullptr ? static_cast<char*>(GlobalLock(text)) : nullptr;
  DWORD read = 0;
  const bool ok = p != nullptr && ReadFile(file, p, size, &read, nullptr) && read == size;
  if (p != nullptr) GlobalUnlock(text);
  CloseHandle(file);
  HWND grid = GetDlgItem(dlg, IDC_ORDERS);
  const int result = ok ? DlgBuffLoadLattice(text, kLayoutName, grid) : LCLOAD_FILEREAD;
  if (text != nullptr) GlobalFree(text);
  if (result != LCLOAD_OK) {
    Status(dlg, "The 'Orders' layout was not loaded (" + std::to_string(result) + ").");
    return;
  }
  // Loading a layout resets the grid: its rows go and come back when the records still fit.
  const bool filled = FillOrders(grid);
  Status(dlg, std::string("Layout loaded from ") + path +
                  (filled ? "." : "; its records are longer than the orders, so no rows."));
}

// What the orders grid reports about its edits.
void OnOrdersNotify(HWND dlg, HWND grid, int code) {
  const LRESULT row = SendMessageA(grid, LCM_GETNOTIFYROW, 0, 0);
  const LRESULT col = SendMessageA(grid, LCM_GETNOTIFYCOL, 0, 0);
  char text[320];
  switch (code) {
    case LCN_ENDEDIT: {
      // The stored value, read back and formatted as the grid shows it.
      unsigned char value[64] = {};
      char picture[LC_MAXPICTURE] = {};
      char heading[LC_MAXHEADING] = {};
      SendMessageA(grid, LCM_SETCURSOR, static_cast<WPARAM>(col), row);
      SendMessageA(grid, LCM_GETCELL, LCSEL_CURSOR, reinterpret_cast<LPARAM>(value));
      SendMessageA(grid, LCM_GETCOLPICTURE, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(picture));
      SendMessageA(grid, LCM_GETCOLHEADING, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(heading));
      const WORD type = static_cast<WORD>(SendMessageA(grid, LCM_GETCOLTYPE, static_cast<WPARAM>(col), 0));
      const WORD length = static_cast<WORD>(SendMessageA(grid, LCM_GETCOLLENGTH, static_cast<WPARAM>(col), 0));
      char shown[LC_TEXTBUFFER] = {};
      FormatData(nullptr, shown, picture, value, type, length, 0, 0);
      for (char* p = heading; *p; ++p)
        if (*p == '\r' || *p == '\n') *p = ' ';
      std::snprintf(text, sizeof text, "Row %ld, %s: stored %s", static_cast<long>(row + 1), heading, shown);
      SetDlgItemTextA(dlg, IDC_STATUS, text);
      break;
    }
    case LCN_CANCELEDIT:
      g_editCancelled = true;
      SetDlgItemTextA(dlg, IDC_STATUS, "Edit cancelled.");
      break;
    case LCN_BUTTONCLICK: {
      // The ellipsis button of the customer: offer the next known customer.
      static int next = 0;
      HWND editor = reinterpret_cast<HWND>(SendMessageA(grid, LCM_GETEDITWND, 0, 0));
      if (editor != nullptr) SetWindowTextA(editor, kCustomerNames[next++ % kCustomerCount]);
      break;
    }
    default:
      break;
  }
}

// Opens the status list of the third order, for the drop-down screenshot.
HWND OpenStatusList(HWND dlg) {
  HWND grid = GetDlgItem(dlg, IDC_ORDERS);
  SetFocus(grid);
  SendMessageA(grid, LCM_SETCURCELL, kStatusColumn, 2);
  if (SendMessageA(grid, LCM_EDIT, LCEDIT_BEGIN, 0) != 0) return nullptr;
  HWND editor = reinterpret_cast<HWND>(SendMessageA(grid, LCM_GETEDITWND, 0, 0));
  SendMessageA(editor, LCEM_BUTTON, 0, 0);
  HWND list = reinterpret_cast<HWND>(SendMessageA(grid, LCM_GETEDITLIST, 0, 0));
  if (list == nullptr || !IsWindowVisible(list)) return nullptr;
  UpdateWindow(dlg);
  UpdateWindow(list);
  return list;
}

INT_PTR CALLBACK DemoDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      SetUpOrders(GetDlgItem(dlg, IDC_ORDERS));
      SetUpVirtual(GetDlgItem(dlg, IDC_VIRTUAL));
      SetUpSmall(GetDlgItem(dlg, IDC_SMALL));
      Describe(dlg);
      if (g_screenshotPath != nullptr) SetTimer(dlg, kScreenshotTimer, 300, nullptr);
      return TRUE;
    case WM_TIMER:
      if (wParam == kScreenshotTimer) {
        KillTimer(dlg, kScreenshotTimer);
        SetForegroundWindow(dlg);
        UpdateWindow(dlg);
        if (g_screenshotDropDown) {
          HWND list = OpenStatusList(dlg);
          RECT area, listArea;
          GetWindowRect(dlg, &area);
          if (list != nullptr && GetWindowRect(list, &listArea)) UnionRect(&area, &area, &listArea);
          g_exitCode = list == nullptr ? 5 : SaveScreenAreaAsPng(area, g_screenshotPath) ? 0 : 3;
        } else {
          g_exitCode = SaveWindowAsPng(dlg, g_screenshotPath) ? 0 : 3;
        }
        // The grids must show their data: 300 orders, ten million virtual rows, four small rows.
        if (g_exitCode == 0 && !GridsHoldTheirRows(dlg)) g_exitCode = 4;
        EndDialog(dlg, IDOK);
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_SAVELAYOUT) {
        SaveLayout(dlg);
        return TRUE;
      }
      if (LOWORD(wParam) == IDC_LOADLAYOUT) {
        LoadLayout(dlg);
        return TRUE;
      }
      if (LOWORD(wParam) == IDC_SORTCUSTOMER || LOWORD(wParam) == IDC_SORTAMOUNT) {
        char status[256];
        SortOrdersBy(GetDlgItem(dlg, IDC_ORDERS), LOWORD(wParam) == IDC_SORTCUSTOMER ? 1 : 2,
                     status, sizeof status);
        SetDlgItemTextA(dlg, IDC_STATUS, status);
        return TRUE;
      }
      if (LOWORD(wParam) == IDC_ORDERS && lParam != 0) {
        OnOrdersNotify(dlg, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return TRUE;
      }
      // Escape in a cell editor cancels the edit and also sends IDCANCEL: that one keeps the
      // dialog open.
      if (LOWORD(wParam) == IDCANCEL && lParam == 0 && g_editCancelled) {
        g_editCancelled = false;
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      // Row requests of the virtual grid: the answer is in the request record.
      return AnswerRowRequest(msg, lParam) ? TRUE : FALSE;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::wcscmp(argv[i], L"--screenshot") == 0) g_screenshotPath = argv[i + 1];
    if (std::wcscmp(argv[i], L"--screenshot-dropdown") == 0) {
      g_screenshotPath = argv[i + 1];
      g_screenshotDropDown = true;
    }
  }
  CoInitialize(nullptr);
  LatticeLoadLib();
  if (DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_DEMO), nullptr, DemoDlgProc, 0) == -1) {
    g_exitCode = 2;
  }
  CoUninitialize();
  LocalFree(argv);
  return g_exitCode;
}
