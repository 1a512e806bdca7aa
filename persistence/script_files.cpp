/*
 * Moves one grid control's column configuration between the control and a script file picked by
 * the user. Saving goes through a memory block filled by DlgBuffSaveLattice and then to the file;
 * loading reads the file into a block and hands it to DlgBuffLoadLattice. Both dialogs loop: a
 * file that can't be opened or a configuration that is refused shows a message and brings the
 * dialog back, until one succeeds or the user cancels.
 */
#include "persistence/script_files.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "lattice.h"

namespace lattice {

namespace {

const char kSaveTitle[] = "Save Column Configurations";
const char kLoadTitle[] = "Load Column Configurations";

// The file title last chosen in either dialog; it fills the file name field next time.
char g_lastFileTitle[256];

// The text of a load or save result: two %s (resource name, file) or one (file).
const char* ResultText(int result) noexcept {
  switch (result) {
    case LCLOAD_FILEREAD: return "%s is to large to be processed";
    case LCLOAD_NOMEMORY: return "Not enough memory to parse %s";
    case LCLOAD_NOTFOUND: return "The '%s' resource could not be found in %s";
    case LCLOAD_PARSE: return "The '%s' resource in %s could not be parsed";
    case LCLOAD_VERSION: return "The '%s' resource in %s has an incorrect version";
    default: return nullptr;
  }
}

void ShowResult(HWND owner, int result, const char* name, const char* path, const char* title) {
  const char* format = ResultText(result);
  std::string text;
  if (format != nullptr) {
    char buf[700];
    // These two results have formats with a single %s, the file. The other formats take the
    // resource name first, so a new one-argument text must be added to this test, or the name
    // would appear where the file belongs.
    if (result == LCLOAD_FILEREAD || result == LCLOAD_NOMEMORY)
      std::snprintf(buf, sizeof buf, format, path);
    else
      std::snprintf(buf, sizeof buf, format, name, path);
    text = buf;
  } else {
    text = "Error " + std::to_string(result);
  }
  MessageBoxA(owner, text.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
}

// ofn points into the object's own buffers, so a FileDialog must stay where it was built until the
// dialog call is over; a copy would still point at the first object's buffers.
struct FileDialog {
  OPENFILENAMEA ofn = {};
  char customFilter[100] = {};
  char file[256] = {};
  char fileTitle[256] = {};

  FileDialog(HWND owner, const char* title, const char* filters, DWORD flags) {
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters;
    ofn.lpstrCustomFilter = customFilter;
    ofn.nMaxCustFilter = sizeof customFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof fileTitle;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = "DLG";
    // The application's current folder stays as it is.
    ofn.Flags = flags | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  }
  void Prefill() { lstrcpynA(file, g_lastFileTitle, sizeof file); }
  void Remember() { lstrcpynA(g_lastFileTitle, fileTitle, sizeof g_lastFileTitle); }
};

}  // namespace

void CleanResourceName(char* name) noexcept {
  if (name == nullptr) return;
  char* to = name;
  for (const char* from = name; *from != '\0'; ++from)
    if (std::strchr("*.; ,", *from) == nullptr) *to++ = *from;
  *to = '\0';
}

std::string ControlWindowName(HWND control) {
  char text[80] = {};
  GetWindowTextA(control, text, sizeof text);
  CleanResourceName(text);
  return text;
}

std::string ControlResourceName(HWND control) {
  std::string name = ControlWindowName(control);
  // Text such as "*.*" also cleans to nothing and takes this fallback: control 101 then goes by
  // "Lattice101".
  if (name.empty()) name = "Lattice" + std::to_string(GetDlgCtrlID(control));
  return name;
}

int WriteControlToFile(HANDLE file, HWND control, const char* name) noexcept {
  // 2048 bytes is just the starting size. DlgBuffSaveLattice grows the block under the same
  // handle, so the handle stays valid after the call.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2048);
  if (block == nullptr) return LCLOAD_NOMEMORY;
  int result = DlgBuffSaveLattice(block, name, control);
  if (result == 0) {
    const char* text = static_cast<const char*>(GlobalLock(block));
    if (text == nullptr) {
      result = LCLOAD_NOMEMORY;
    } else {
      DWORD written = 0;
      // The block is kept larger than its text, so the terminating NUL, not the block size, tells
      // how much to write.
      WriteFile(file, text, static_cast<DWORD>(lstrlenA(text)), &written, nullptr);
      GlobalUnlock(block);
    }
  }
  GlobalFree(block);
  return result;
}

HGLOBAL ReadFileToBlock(HANDLE file) noexcept {
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return nullptr;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  // INVALID_FILE_SIZE can also be the low half of a real size, hence the look at the last error.
  // The limit keeps size + 1 well inside a DWORD; the largest file taken has 0x7FFFFFFE bytes.
  if ((size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || high != 0 ||
      size >= 0x7FFFFFFFu)
    return nullptr;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 1);
  if (block == nullptr) return nullptr;
  char* text = static_cast<char*>(GlobalLock(block));
  DWORD read = 0;
  // A short read counts as a failure, so the caller gets the whole file or null. An empty file
  // gives a block holding the NUL alone.
  const bool ok = text != nullptr && ReadFile(file, text, size, &read, nullptr) && read == size;
  if (text != nullptr) {
    text[ok ? size : 0] = '\0';
    GlobalUnlock(block);
  }
  if (!ok) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

int SaveColumnConfigDialog(HWND owner, HWND control, char* resourceName) noexcept {
  CleanResourceName(resourceName);
  const char* name = resourceName != nullptr ? resourceName : "";
  while (true) {
    FileDialog dlg(owner, kSaveTitle, "DLG File (*.dlg)\0*.dlg\0RC File (*.rc)\0*.rc\0",
                   OFN_NOREADONLYRETURN);
    dlg.Prefill();
    if (!GetSaveFileNameA(&dlg.ofn)) return 0;
    dlg.Remember();
    // CREATE_ALWAYS makes a new file or empties an existing one, which is what the answer No asks
    // for; Yes switches to OPEN_EXISTING so that the old content survives.
    DWORD disposition = CREATE_ALWAYS;
    if (GetFileAttributesA(dlg.file) != INVALID_FILE_ATTRIBUTES) {
      char question[400];
      std::snprintf(question, sizeof question,
                    "The file '%s' already exists. Append to file?\n(Yes appends, No replaces)",
                    dlg.fileTitle);
      const int answer = MessageBoxA(owner, question, kSaveTitle,
                                     MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION);
      if (answer == IDCANCEL) return 0;
      if (answer == IDYES) disposition = OPEN_EXISTING;
    }
    HANDLE file = CreateFileA(dlg.file, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      MessageBoxA(owner, "Error Opening File", kSaveTitle, MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    // This matters when appending: a newly opened file starts at position 0, and writing there
    // would overwrite the old text.
    SetFilePointer(file, 0, nullptr, FILE_END);
    const int result = WriteControlToFile(file, control, name);
    CloseHandle(file);
    if (result == 0) return 1;
    ShowResult(owner, result, name, dlg.file, kSaveTitle);
  }
}

int LoadColumnConfigDialog(HWND owner, HWND control, char* resourceName) noexcept {
  CleanResourceName(resourceName);
  const char* name = resourceName != nullptr ? resourceName : "";
  while (true) {
    FileDialog dlg(owner, kLoadTitle, "DLG Files (*.dlg)\0*.dlg\0RC Files (*.rc)\0*.rc\0",
                   OFN_FILEMUSTEXIST);
    dlg.Prefill();
    if (!GetOpenFileNameA(&dlg.ofn)) return 0;
    dlg.Remember();
    HANDLE file = CreateFileA(dlg.file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      MessageBoxA(owner, "Error Opening File", kLoadTitle, MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    HGLOBAL text = ReadFileToBlock(file);
    CloseHandle(file);
    int result = LCLOAD_NOMEMORY;
    if (text != nullptr) {
      result = DlgBuffLoadLattice(text, name, control);
      GlobalFree(text);
    }
    if (result == 0) return 1;
    ShowResult(owner, result, name, dlg.file, kLoadTitle);
  }
}

}  // namespace lattice
