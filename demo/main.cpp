// latticedemo: a dialog application that places MKLattice controls by class name, the way
// applications use the control.
//
//   latticedemo                      runs the dialog
//   latticedemo --screenshot FILE    shows the dialog, renders it into FILE (PNG) and exits
#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <cwchar>

#include "demo.h"
#include "grids.h"
#include "lattice.h"
#include "screenshot.h"

namespace {

const wchar_t* g_screenshotPath = nullptr;
int g_exitCode = 0;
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
        g_exitCode = SaveWindowAsPng(dlg, g_screenshotPath) ? 0 : 3;
        // The grids must show their data: 300 orders, ten million virtual rows, four small rows.
        if (g_exitCode == 0 && !GridsHoldTheirRows(dlg)) g_exitCode = 4;
        EndDialog(dlg, IDOK);
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_SORTCUSTOMER || LOWORD(wParam) == IDC_SORTAMOUNT) {
        char status[256];
        SortOrdersBy(GetDlgItem(dlg, IDC_ORDERS), LOWORD(wParam) == IDC_SORTCUSTOMER ? 1 : 2,
                     status, sizeof status);
        SetDlgItemTextA(dlg, IDC_STATUS, status);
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
