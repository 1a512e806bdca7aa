// Script files: one control's text into or out of an open file, the resource name a grid
// control goes by in a script, and the "Save..." and "Load..." dialogs with the common file
// dialogs. Built on the exported script functions only.
#pragma once
#include <windows.h>

#include <string>

namespace lattice {

// Removes every character of "*.; ," from a name, in place.
void CleanResourceName(char* name) noexcept;
// The window text of a control (at most 79 characters), cleaned.
std::string ControlWindowName(HWND control);
// The name a control's configuration is written under: its cleaned window text, or
// "Lattice%d" (the control id) when it has none - the name the control loads at creation.
std::string ControlResourceName(HWND control);

// One control's text appended to an open file through a 2048-byte block: DlgBuffSaveLattice's
// result, LCLOAD_NOMEMORY when the block can't be had or locked. Nothing is written on failure.
int WriteControlToFile(HANDLE file, HWND control, const char* name) noexcept;
// The whole file from its start in a new moveable block one byte longer, NUL-terminated; null
// when it can't be read or had.
HGLOBAL ReadFileToBlock(HANDLE file) noexcept;

// The "Save..." dialog: 1 when the text was written to the chosen file, 0 when the user
// cancelled. `resourceName` is cleaned in place.
int SaveColumnConfigDialog(HWND owner, HWND control, char* resourceName) noexcept;
// The "Load..." dialog: 1 when a configuration was loaded, 0 when the user cancelled.
int LoadColumnConfigDialog(HWND owner, HWND control, char* resourceName) noexcept;

}  // namespace lattice
