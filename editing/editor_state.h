// What the editor window procedures keep per editor window, and how they reach their grid.
//
// Each editor window carries its own data (a window property, created at WM_NCCREATE and freed at
// WM_NCDESTROY), so two grids with open editors never share pressed buttons or list state. An
// editor talks to its grid (its parent window) only when that parent really is a grid; an
// application's own "lcedit" window under another parent behaves as a plain edit control.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/config_handles.h"
#include "frame/current.h"

namespace lattice {

struct EditorData {
  HWND grid = nullptr;          // the parent grid, or null when the parent is no grid
  bool rightPressed = false;    // lcequal: the right (or only) button looks pressed
  bool leftPressed = false;     // lcequal: the left button looks pressed
  // lcComboBox
  HWND list = nullptr;          // the popup list window
  bool textEditable = true;     // the user may type any text; else only list items are chosen
  bool droppedDown = false;
  int remembered = -1;          // the list selection last copied into the editor
  bool tracking = false;        // the list follows the pointer while the button is down
};

// The data of an editor window (null for a window that is not one of ours).
EditorData* EditorDataOf(HWND editor) noexcept;
EditorData* CreateEditorData(HWND editor) noexcept;
void FreeEditorData(HWND editor) noexcept;

// Makes the grid current and locks its record for a short read or write of its state; rec() is
// null when the grid has no record.
class GridScope {
 public:
  explicit GridScope(HWND grid) noexcept : window_(grid) {}
  GridScope(const GridScope&) = delete;
  GridScope& operator=(const GridScope&) = delete;
  InstanceRecord* rec() noexcept { return lock_.locked() ? Cur() : nullptr; }

 private:
  CurrentWindow window_;
  FrameLock lock_;
};

// Kinds of editor, for the parts of the key handling that differ.
enum class EditorKind { kPlain, kButtons, kDropDown };

// The editor's base procedure ("edit").
LRESULT PassToEdit(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
// WM_NCCREATE and WM_CREATE passed on with a copy of the creation data naming class "edit".
LRESULT PassCreateAsEdit(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

// The character filter of every editor: LCN_EDITCHAR, a veto drops the character, else the
// (possibly replaced) character; false when it was dropped.
bool FilterChar(HWND editor, WPARAM* ch) noexcept;

// Steps of the key handling shared by all editors. Answers true when the key was handled;
// otherwise *key holds the (possibly replaced) key for the base procedure.
bool HandleSharedKey(HWND editor, EditorData* data, EditorKind kind, WPARAM* key,
                     LPARAM lParam) noexcept;

// Sends a key on to the grid as WM_KEYDOWN with the same lParam.
void HandKeyToGrid(HWND grid, WPARAM key, LPARAM lParam) noexcept;

// Walks the grid parent's tab order for a window of class "Edit" and focuses it (F6).
void FocusNextEditControl(HWND grid) noexcept;

// Looks in the grid parent's tab order for a default push button; its id, or -1.
int DefaultButtonId(HWND grid) noexcept;

// The grid's column being edited and its edit style (0 without a grid).
uint16_t EditedColumn(HWND grid) noexcept;
uint32_t EditedColumnEditStyle(HWND grid) noexcept;

// Notifies the grid's parent through LCM_NOTIFY with the current cell as notification cell.
LRESULT NotifyFromEditor(HWND grid, int code, bool post) noexcept;

// Draws a glyph button ("EqualButton", "DialogButton", "ComboBoxButton") on the grid's device
// context at a rectangle given in the editor's client coordinates.
void DrawEditorButton(HWND editor, HWND grid, RECT inEditor, const char* bitmap, bool pressed) noexcept;

// Repaints an editor: invalidates it while its client area has a width, else posts WM_PAINT.
void RepaintEditor(HWND editor) noexcept;

}  // namespace lattice
