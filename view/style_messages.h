// Handlers of the style messages (view/style_messages.cpp); the dispatcher unpacks the
// parameters. Colour records are LATTICECOLORS, fonts LOGFONTA; a null record removes a style.
#pragma once
#include <windows.h>

#include <cstdint>

#include "view/styles.h"

namespace lattice {

// A null record restores the system colours. In a record that is given, fields left at
// LCCOLOR_NOTSET take the system colour.
LRESULT SetDefColorsMsg(const ColorRecord* colors) noexcept;
LRESULT ResetDefColorsMsg() noexcept;
// Answers LCCOLOR_NOTSET in all four fields while no default colours have been set.
LRESULT GetDefColorsMsg(ColorRecord* out) noexcept;
LRESULT SetRowColorsMsg(uint32_t selector, const ColorRecord* colors) noexcept;
LRESULT GetRowColorsMsg(uint32_t selector, ColorRecord* out) noexcept;
LRESULT SetColColorsMsg(uint32_t selector, const ColorRecord* colors) noexcept;
LRESULT GetColColorsMsg(uint32_t selector, ColorRecord* out) noexcept;
LRESULT SetCellColorsMsg(uint32_t selector, const ColorRecord* colors) noexcept;
LRESULT GetCellColorsMsg(uint32_t selector, ColorRecord* out) noexcept;
// Neither this nor the font setter for the current cell requests a redraw.
LRESULT SetCurCellColorsMsg(const ColorRecord* colors) noexcept;
LRESULT GetCurCellColorsMsg(ColorRecord* out) noexcept;
LRESULT ResetAllColorsMsg() noexcept;
// The font parameter is a pointer to a LOGFONTA passed as LPARAM.
LRESULT SetRowFontMsg(uint32_t selector, LPARAM font) noexcept;
LRESULT SetColFontMsg(uint32_t selector, LPARAM font) noexcept;
LRESULT SetCellFontMsg(uint32_t selector, LPARAM font) noexcept;
LRESULT SetCurCellFontMsg(LPARAM font) noexcept;
// Null is an error here, unlike in the other font setters; ResetGridFontMsg removes the font.
LRESULT SetGridFontMsg(const LOGFONTA* font) noexcept;
LRESULT ResetGridFontMsg() noexcept;
LRESULT ResetAllFontsMsg() noexcept;
LRESULT SetRowLabelMsg(uint32_t selector, const char* text) noexcept;
LRESULT GetRowLabelMsg(uint32_t selector, char* out) noexcept;

}  // namespace lattice
