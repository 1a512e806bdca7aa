// Copying, cutting and pasting cells through the Windows clipboard, on the current control.
//
// A copy puts the cells chosen by the window's selection style on the clipboard twice: as
// CF_TEXT in the grid form (BEL after every cell, FF after every row) and as CF_UNICODETEXT in
// the table form (TAB between cells, CR LF after every row) that spreadsheets and editors read.
// Cells are their raw text (no display picture). A paste reads CF_TEXT in either form and
// stores each cell through the text conversion with no picture, from the current cell on.
// Neither sorts the rows nor notifies the parent.
#pragma once
#include <cstdint>

namespace lattice {

// Copies the selected rows or columns; with `cut`, clears what was copied once the clipboard
// holds the text. 0; LCERR_FAIL while an edit is open or when the clipboard can't be opened
// (nothing is cleared then); LCERR_NOMEMORY. A selection style with nothing selected leaves
// the clipboard as it was (0); a grid without a selection style puts an empty text there.
int32_t CopyToClipboard(bool cut) noexcept;
// Pastes the clipboard's text at the current cell: 0 (also when there is no text);
// LCERR_FAIL while an edit is open or when the clipboard can't be opened; LCERR_NOMEMORY.
int32_t PasteFromClipboard() noexcept;

}  // namespace lattice
