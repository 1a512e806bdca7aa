// Loading a column configuration from resource-script text: DlgBuffLoadLattice from a memory
// block, DlgFileLoad for every grid control of a dialog from an open file. The text is read
// and checked whole (persistence/config_script.h) before the control is touched; what loads is
// applied through the same messages, in the same order, as a LATTICECFG resource.
#include <windows.h>

#include <string>

#include "lattice.h"
#include "model/model_messages.h"
#include "persistence/config_script.h"
#include "persistence/script_files.h"
#include "persistence/setup.h"

using namespace lattice;

extern "C" int WINAPI DlgBuffLoadLattice(HGLOBAL hBuffer, LPCSTR lpszResName, HWND hwndLattice) {
  if (!IsGridWindow(hwndLattice)) return LCERR_BADHANDLE;
  if (hBuffer == nullptr) return LCLOAD_NOMEMORY;
  const char* text = static_cast<const char*>(GlobalLock(hBuffer));
  if (text == nullptr) return LCLOAD_NOMEMORY;
  ConfigImage image;
  const int32_t read = ReadConfigScript(text, GlobalSize(hBuffer), lpszResName, DialogBaseX(), &image);
  GlobalUnlock(hBuffer);
  if (read != LCLOAD_OK) return read;
  return ApplyConfigImage(hwndLattice, image);
}

extern "C" int WINAPI DlgFileLoad(HANDLE hFile, HWND hwndDlg, LPCSTR) {
  if (hwndDlg == nullptr || !IsWindow(hwndDlg)) return LCERR_BADHANDLE;
  HGLOBAL text = ReadFileToBlock(hFile);
  if (text == nullptr) return LCLOAD_FILEREAD;
  int result = 0;
  ForEachGridChild(hwndDlg, [&](HWND grid) {
    try {
      const std::string name = ControlWindowName(grid);
      result = DlgBuffLoadLattice(text, name.c_str(), grid);
      if (result != 0) {
        std::string composed;
        if (ComposeResourceName(name.c_str(), GetDlgCtrlID(grid), &composed)) {
          const int second = DlgBuffLoadLattice(text, composed.c_str(), grid);
          // A resource found under the first name and refused keeps its own answer.
          if (result == LCLOAD_NOTFOUND || second != LCLOAD_NOTFOUND) result = second;
        }
      }
    } catch (...) {
      result = LCLOAD_NOMEMORY;
    }
    return result == 0;
  });
  GlobalFree(text);
  return result;
}
