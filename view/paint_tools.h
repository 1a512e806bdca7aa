// The drawing objects of one paint: pens by colour, the glyph bitmaps with a memory device
// context to copy them from, and the fonts of the style tables by font record. Each is made on
// first use and kept until the paint ends, so that a colour, glyph or font used by many faces
// and cells is made once per paint; nothing outlives the painter that owns the tools.
//
// Fonts: the tools keep track of the font selected into the paint's device context and select
// only when a face or cell needs another one; at the end the context gets back the font it had.
#pragma once
#include <windows.h>

#include <cstdint>

#include "frame/win_raii.h"
#include "view/styles.h"

namespace lattice {

class PaintTools {
 public:
  // `fallbackPen` (a stock pen) stands in for a pen that cannot be made.
  PaintTools(HINSTANCE resources, HPEN fallbackPen) noexcept;
  ~PaintTools();
  PaintTools(const PaintTools&) = delete;
  PaintTools& operator=(const PaintTools&) = delete;

  HPEN Pen(COLORREF color) noexcept;

  // A memory device context compatible with `dc` holding the glyph bitmap `name`; null when the
  // bitmap or the context cannot be had.
  HDC GlyphSource(HDC dc, const char* name) noexcept;

  // Starts the font tracking on `dc`: `base` (null: the font `dc` has now) is the font of faces
  // and cells without a font of their own.
  void BeginFonts(HDC dc, HFONT base) noexcept;
  // Selects the font of `record`, or the base font for null.
  void UseFont(const FontRecord* record) noexcept;
  // The height of one line of text (tmHeight) in the font in use; 0 when it cannot be had.
  int LineHeight() noexcept;
  // Puts back the font `dc` had at BeginFonts.
  void EndFonts() noexcept;

 private:
  static constexpr int kPens = 8;
  static constexpr int kGlyphs = 8;
  static constexpr int kFonts = 16;
  struct PenEntry {
    COLORREF color = 0;
    UniquePen pen;
  };
  struct GlyphEntry {
    const char* name = nullptr;
    UniqueBitmap bitmap;
  };
  struct FontEntry {
    FontRecord record{};
    UniqueFont font;
    int height = -1;  // line height, -1 until measured
  };
  void Select(HFONT font, int* height) noexcept;

  HINSTANCE resources_;
  HPEN fallbackPen_;
  PenEntry pens_[kPens];
  int penCount_ = 0;
  GlyphEntry glyphs_[kGlyphs];
  int glyphCount_ = 0;
  HDC memory_ = nullptr;            // the glyph source, created on first use
  HGDIOBJ memoryBitmap_ = nullptr;  // the bitmap it was created with
  HBITMAP memoryHolds_ = nullptr;   // the glyph it holds now
  FontEntry fonts_[kFonts];
  int fontCount_ = 0;
  UniqueFont spare_;                // a font beyond kFonts, made per use
  HDC fontDc_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;  // what fontDc_ had at BeginFonts
  HFONT base_ = nullptr;
  int baseHeight_ = -1;
  HFONT current_ = nullptr;         // selected into fontDc_ now
  int* currentHeight_ = nullptr;    // where the line height of current_ is kept
  int spareHeight_ = -1;
};

}  // namespace lattice
