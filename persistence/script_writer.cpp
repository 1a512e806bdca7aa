// Writing a grid control's column configuration as resource-script text: DlgBuffSaveLattice
// into a caller's memory block, DlgFileSave for every grid control of a dialog into an open
// file. Everything is read from the control through its messages.
#include <windows.h>

#include <string>
#include <vector>

#include "frame/library.h"
#include "lattice.h"
#include "persistence/config_script.h"
#include "persistence/script_files.h"
#include "persistence/setup.h"

namespace lattice {

namespace {

// Appends pieces to a caller's global block, growing it under the same handle so that it holds
// the text so far, the piece and 50 bytes more; the text stays NUL-terminated.
class BlockText {
 public:
  explicit BlockText(HGLOBAL block) noexcept : block_(block) {}
  ~BlockText() { Unlock(); }
  BlockText(const BlockText&) = delete;
  BlockText& operator=(const BlockText&) = delete;

  bool Lock() noexcept {
    text_ = static_cast<char*>(GlobalLock(block_));
    return text_ != nullptr;
  }
  void Unlock() noexcept {
    if (text_ != nullptr) GlobalUnlock(block_);
    text_ = nullptr;
  }
  bool Append(const std::string& piece) noexcept {
    if (text_ == nullptr) return false;
    const SIZE_T need = length_ + piece.size() + 50;
    if (GlobalSize(block_) < need) {
      Unlock();
      // Without GMEM_MOVEABLE a fixed block is grown in place or not at all, so the caller's
      // handle stays valid either way; a moveable block keeps its handle when it moves.
      if (GlobalReAlloc(block_, need, GMEM_ZEROINIT) != block_ || !Lock()) return false;
    }
    CopyMemory(text_ + length_, piece.data(), piece.size());
    length_ += piece.size();
    text_[length_] = '\0';
    return true;
  }

 private:
  HGLOBAL block_;
  char* text_ = nullptr;
  size_t length_ = 0;
};

LRESULT Ask(HWND control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) noexcept {
  return SendMessageA(control, msg, wParam, lParam);
}

int32_t WriteScript(BlockText& out, LPCSTR name, HWND control) {
  if (!out.Append(ScriptResourceLine(name)) || !out.Append("BEGIN\r\n")) return LCLOAD_NOMEMORY;
  ScriptHeader header;
  const LRESULT count = Ask(control, LCM_GETCOLCOUNT);
  header.columns = static_cast<uint16_t>(count > 0 ? count : 0);
  header.labelWidth = static_cast<uint16_t>(Ask(control, LCM_GETCOLWIDTH, LC_LABELCOL));
  header.extStyle = static_cast<uint32_t>(Ask(control, LCM_GETEXTSTYLE));
  header.labelColStyle = static_cast<uint16_t>(Ask(control, LCM_GETCOLSTYLE, LC_LABELCOL));
  Ask(control, LCM_SETCURSOR, 0, LC_HEADINGROW);
  header.headingResize = static_cast<uint16_t>(Ask(control, LCM_GETROWRESIZE, 0));
  const bool privateStyle = g_library.privateStyle;
  if (privateStyle) header.style = static_cast<uint16_t>(Ask(control, LCM_GETSTYLE));
  if (!out.Append(ScriptHeaderLine(header, privateStyle))) return LCLOAD_NOMEMORY;

  char picture[LC_MAXPICTURE], heading[LC_MAXHEADING], colName[LC_MAXNAME];
  std::vector<char> list;
  for (uint32_t c = 0; c < header.columns; ++c) {
    const LRESULT listSize = Ask(control, LCM_GETCOLLISTSIZE, c);
    if (listSize <= 0) break;
    list.assign(static_cast<size_t>(listSize) + 1, '\0');
    LATTICECOLDESC25 desc = {};
    desc.wVersion = LATTICE_CFG_VERSION;
    picture[0] = heading[0] = colName[0] = '\0';
    desc.lpszPicture = picture;
    desc.lpszHeading = heading;
    desc.lpszName = colName;
    desc.lpszList = list.data();
    if (Ask(control, LCM_GETCOLDESC25, c, reinterpret_cast<LPARAM>(&desc)) != 0) break;
    ScriptColumn column;
    column.style = desc.wStyle;
    column.type = desc.wType;
    column.length = desc.wLength;
    column.width = desc.nWidth;
    column.data1 = desc.dwData1;
    column.data2 = desc.dwData2;
    column.editStyle = desc.dwEditStyle;
    if (!out.Append(ScriptColumnNumbers(column, g_library.symbolicScript)) ||
        !out.Append(ScriptColumnValues(column)) ||
        !out.Append(ScriptColumnStrings(picture, heading, colName, list.data())))
      return LCLOAD_NOMEMORY;
  }
  if (!out.Append(ScriptEnd())) return LCLOAD_NOMEMORY;
  return LCLOAD_OK;
}

void WriteBytes(HANDLE file, const void* data, DWORD size) noexcept {
  DWORD written = 0;
  WriteFile(file, data, size, &written, nullptr);
}

}  // namespace

}  // namespace lattice

using namespace lattice;

extern "C" int WINAPI DlgBuffSaveLattice(HGLOBAL hBuffer, LPCSTR lpszResName, HWND hwndLattice) {
  if (!IsGridWindow(hwndLattice)) return LCERR_BADHANDLE;
  if (hBuffer == nullptr) return LCLOAD_NOMEMORY;
  BlockText out(hBuffer);
  if (!out.Lock()) return LCLOAD_NOMEMORY;
  try {
    return WriteScript(out, lpszResName != nullptr ? lpszResName : "", hwndLattice);
  } catch (...) {
    return LCLOAD_NOMEMORY;
  }
}

extern "C" int WINAPI DlgFileSave(HANDLE hFile, HWND hwndDlg, LPCSTR lpszDlgName) {
  if (hwndDlg == nullptr || !IsWindow(hwndDlg)) return LCERR_BADHANDLE;
  bool anyGrid = false;
  ForEachGridChild(hwndDlg, [&](HWND) {
    anyGrid = true;
    return false;
  });
  if (!anyGrid) return 0;
  if (hFile == nullptr || hFile == INVALID_HANDLE_VALUE) return LCERR_BADHANDLE;

  // A file ending in the end-of-file mark 0x1A gets the new text before the mark.
  bool eofMark = false;
  if (SetFilePointer(hFile, -1, nullptr, FILE_END) != INVALID_SET_FILE_POINTER) {
    char last = 0;
    DWORD read = 0;
    if (ReadFile(hFile, &last, 1, &read, nullptr) && read == 1 && last == 0x1A) {
      eofMark = true;
      SetFilePointer(hFile, -1, nullptr, FILE_END);
    } else {
      SetFilePointer(hFile, 0, nullptr, FILE_END);
    }
  } else {
    SetFilePointer(hFile, 0, nullptr, FILE_END);
  }
  WriteBytes(hFile, "\r\n", 2);
  int result = 0;
  ForEachGridChild(hwndDlg, [&](HWND grid) {
    try {
      const std::string comment = std::string("/* Dialog ") + (lpszDlgName != nullptr ? lpszDlgName : "") +
                                  ": Control " + std::to_string(GetDlgCtrlID(grid)) + " */\r\n";
      WriteBytes(hFile, comment.data(), static_cast<DWORD>(comment.size()));
      result = WriteControlToFile(hFile, grid, ControlResourceName(grid).c_str());
    } catch (...) {
      result = LCLOAD_NOMEMORY;
    }
    return result == 0;
  });
  if (eofMark) WriteBytes(hFile, "\x1A", 1);
  return result;
}
