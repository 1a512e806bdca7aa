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

// The characters 0 to 255 of one font as the text calls place them: advance widths and where
// each character's ink lies from its origin (the black box of its ABC widths).
struct CharMetrics {
  int advance[256];
  int inkLeft[256];
  int inkRight[256];  // one past the last ink column
};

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
  // The character metrics of the font in use; null when they cannot be had exactly.
  const CharMetrics* Metrics() noexcept;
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
  // What is measured of a font, once, when first asked.
  struct FontFacts {
    int height = -1;  // line height, -1 until measured
    bool metricsTried = false;
    CharMetrics* metrics = nullptr;  // owned
    FontFacts() noexcept = default;
    FontFacts(const FontFacts&) = delete;
    FontFacts& operator=(const FontFacts&) = delete;
    ~FontFacts() { delete metrics; }
    void Reset() noexcept {
      delete metrics;
      metrics = nullptr;
      metricsTried = false;
      height = -1;
    }
  };
  struct FontEntry {
    FontRecord record{};
    UniqueFont font;
    FontFacts facts;
  };
  void Select(HFONT font, FontFacts* facts) noexcept;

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
  FontFacts baseFacts_;
  HFONT current_ = nullptr;         // selected into fontDc_ now
  FontFacts* currentFacts_ = nullptr;  // what is known of current_
  FontFacts spareFacts_;
};

// Cell texts drawn by one ExtTextOut: every character at the place its own call would have put
// it, so the pixels are the same. A text joins only when its ink stays inside its own clipping
// rectangle, where its own call would have clipped nothing sideways, and when it has the run's
// font and colour. Texts whose rectangle holds a whole line of the font (`contained`: the font's
// height, which bounds its glyphs, fits) may lie on different rows; any other text joins only a
// run on its own row band.
class TextRun {
 public:
  static constexpr int kMax = 512;
  bool Empty() const noexcept { return count_ == 0; }
  bool SameFont(const void* font) const noexcept { return font == font_; }
  // Whether a text of n characters with this font (an identity), colour and rectangle can join.
  bool Joins(const void* font, COLORREF color, const RECT& clip, int n, bool contained) const noexcept;
  // Adds a text drawn from x at the top of `clip`; its characters are below 256. The caller
  // checked Joins or flushed first.
  void Add(const void* font, COLORREF color, const RECT& clip, bool contained, int x, const WCHAR* text, int n,
           const CharMetrics& m) noexcept;
  // Draws the run with its own colour (the device context's colour is put back) and empties it.
  void Flush(HDC dc) noexcept;

 private:
  WCHAR text_[kMax];
  INT dx_[kMax];
  INT dy_[kMax];
  INT pairs_[2 * kMax];
  int count_ = 0;
  int x_ = 0, y_ = 0;        // where the first character goes
  int pen_ = 0, penY_ = 0;   // where the next character would go
  bool rows_ = false;        // the run spans more than one row band
  bool contained_ = true;    // every text of the run is contained
  RECT clip_{0, 0, 0, 0};
  const void* font_ = nullptr;
  COLORREF color_ = 0;
};

}  // namespace lattice
