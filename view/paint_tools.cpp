/*
 * Caches the GDI objects a paint asks for and merges separate texts into single ExtTextOutW calls.
 * Pens, glyph bitmaps and fonts sit in small fixed tables, searched linearly and filled on first
 * request. BeginFonts has to come before UseFont, LineHeight and Metrics, which share the tracked
 * device context and a pointer to the measurements of the font now selected. TextRun works on its
 * own state: Joins tests a text, Add appends it with advances from a CharMetrics, and Flush draws
 * and empties the run.
 */
#include "view/paint_tools.h"

#include <cstring>
#include <new>
#include <utility>

#include "frame/diagnostics.h"

namespace lattice {

PaintTools::PaintTools(HINSTANCE resources, HPEN fallbackPen) noexcept
    : resources_(resources), fallbackPen_(fallbackPen) {}

PaintTools::~PaintTools() {
  // Must come before the members are destroyed, since GDI will not properly delete a font that is
  // still selected.
  EndFonts();
  if (memory_ != nullptr) {
    // Putting the first bitmap back frees the last glyph from the context, so its owner can delete
    // it.
    SelectObject(memory_, memoryBitmap_);
    DeleteDC(memory_);
    --g_diag.liveGdiObjects;
  }
  // The pens, bitmaps and fonts go with their owners, none of them selected anywhere now.
}

HPEN PaintTools::Pen(COLORREF color) noexcept {
  for (int i = 0; i < penCount_; ++i) {
    if (pens_[i].color == color) return pens_[i].pen.get();
  }
  if (penCount_ == kPens) return fallbackPen_;  // never reached: a paint uses at most five colours
  UniquePen pen = UniquePen::Adopt(CreatePen(PS_SOLID, 0, color));
  if (!pen) return fallbackPen_;
  PenEntry& e = pens_[penCount_++];
  e.color = color;
  e.pen = std::move(pen);
  return e.pen.get();
}

HDC PaintTools::GlyphSource(HDC dc, const char* name) noexcept {
  HBITMAP bitmap = nullptr;
  for (int i = 0; i < glyphCount_ && bitmap == nullptr; ++i) {
    if (std::strcmp(glyphs_[i].name, name) == 0) bitmap = glyphs_[i].bitmap.get();
  }
  if (bitmap == nullptr) {
    if (glyphCount_ == kGlyphs) return nullptr;  // never reached: there are seven glyphs
    UniqueBitmap loaded = UniqueBitmap::Adopt(LoadBitmapA(resources_, name));
    if (!loaded) return nullptr;
    GlyphEntry& e = glyphs_[glyphCount_++];
    // The pointer is kept, not the characters, so the name must stay valid as long as the tools
    // do.
    e.name = name;
    e.bitmap = std::move(loaded);
    bitmap = e.bitmap.get();
  }
  if (memory_ == nullptr) {
    memory_ = CreateCompatibleDC(dc);
    if (memory_ == nullptr) return nullptr;
    ++g_diag.liveGdiObjects;
    memoryBitmap_ = GetCurrentObject(memory_, OBJ_BITMAP);
  }
  // One context serves all glyphs: what it returns shows this glyph until a call with another
  // name.
  if (memoryHolds_ != bitmap) {
    const HGDIOBJ previous = SelectObject(memory_, bitmap);
    // memoryHolds_ stays unchanged here, so the next call tries the selection again.
    if (previous == nullptr || previous == HGDI_ERROR) return nullptr;
    memoryHolds_ = bitmap;
  }
  return memory_;
}

void PaintTools::BeginFonts(HDC dc, HFONT base) noexcept {
  EndFonts();
  fontDc_ = dc;
  originalFont_ = GetCurrentObject(dc, OBJ_FONT);
  current_ = static_cast<HFONT>(originalFont_);
  base_ = base != nullptr ? base : current_;
  baseFacts_.Reset();
  // Null when the context starts with a font other than the base; until UseFont runs, LineHeight
  // then measures on each call and Metrics returns null.
  currentFacts_ = base_ == current_ ? &baseFacts_ : nullptr;
}

void PaintTools::Select(HFONT font, FontFacts* facts) noexcept {
  if (font != current_ && fontDc_ != nullptr) {
    SelectObject(fontDc_, font);
    current_ = font;
  }
  currentFacts_ = facts;
}

void PaintTools::UseFont(const FontRecord* record) noexcept {
  if (record == nullptr) {
    Select(base_, &baseFacts_);
    return;
  }
  for (int i = 0; i < fontCount_; ++i) {
    FontEntry& e = fonts_[i];
    // A bytewise match: records that differ even in bytes after the face name's terminator get
    // separate entries.
    if (std::memcmp(&e.record, record, sizeof *record) == 0) {
      Select(e.font.get(), &e.facts);
      return;
    }
  }
  LOGFONTA logFont;
  static_assert(sizeof logFont == sizeof *record, "font records are LOGFONTA");
  std::memcpy(&logFont, record, sizeof logFont);
  UniqueFont font = CreateOwnedFont(logFont);
  if (!font) {
    Select(base_, &baseFacts_);  // as a cell whose font cannot be made has always looked
    return;
  }
  if (fontCount_ < kFonts) {
    FontEntry& e = fonts_[fontCount_++];
    e.record = *record;
    e.font = std::move(font);
    e.facts.Reset();
    Select(e.font.get(), &e.facts);
    return;
  }
  // More fonts than the table holds: the spare goes once it is no longer selected.
  Select(base_, &baseFacts_);
  // With 16 fonts in the table, a 17th record lands here. It is never entered in the table, so
  // each later UseFont for it creates the font again.
  spare_ = std::move(font);
  spareFacts_.Reset();
  Select(spare_.get(), &spareFacts_);
}

int PaintTools::LineHeight() noexcept {
  if (fontDc_ == nullptr || currentFacts_ == nullptr) {
    TEXTMETRICA tm = {};
    return fontDc_ != nullptr && GetTextMetricsA(fontDc_, &tm) ? tm.tmHeight : 0;
  }
  // A failed measurement is stored as 0, so it is not repeated.
  if (currentFacts_->height < 0) {
    TEXTMETRICA tm = {};
    currentFacts_->height = GetTextMetricsA(fontDc_, &tm) ? tm.tmHeight : 0;
  }
  return currentFacts_->height;
}

const CharMetrics* PaintTools::Metrics() noexcept {
  if (fontDc_ == nullptr || currentFacts_ == nullptr) return nullptr;
  FontFacts& f = *currentFacts_;
  if (f.metricsTried) return f.metrics;
  // Set before any attempt, so a failure is remembered as well and later calls return null at
  // once.
  f.metricsTried = true;
  auto* m = new (std::nothrow) CharMetrics;
  if (m == nullptr) return nullptr;
  TEXTMETRICW tm = {};
  ABC abc[256];
  bool ok = GetTextMetricsW(fontDc_, &tm) && GetCharWidth32W(fontDc_, 0, 255, m->advance);
  if (ok && GetCharABCWidthsW(fontDc_, 0, 255, abc)) {
    for (int i = 0; i < 256; ++i) {
      m->inkLeft[i] = abc[i].abcA;
      // With A = -1, B = 7 and C = 1 the ink runs from -1 to 6, and the advance has to be 7.
      m->inkRight[i] = abc[i].abcA + static_cast<int>(abc[i].abcB);
      // The advance the text calls use is the ABC sum; anything else is not exact here.
      if (abc[i].abcA + static_cast<int>(abc[i].abcB) + abc[i].abcC != m->advance[i]) ok = false;
    }
  } else if (ok && tm.tmOverhang == 0 && !(tm.tmPitchAndFamily & TMPF_TRUETYPE)) {
    // A raster font draws inside its advances.
    for (int i = 0; i < 256; ++i) {
      m->inkLeft[i] = 0;
      m->inkRight[i] = m->advance[i];
    }
  } else {
    ok = false;
  }
  if (!ok) {
    delete m;
    return nullptr;
  }
  f.metrics = m;
  return m;
}

void PaintTools::EndFonts() noexcept {
  // Clearing the fields afterwards makes a second call harmless, which BeginFonts and the
  // destructor rely on.
  if (fontDc_ != nullptr && current_ != originalFont_) SelectObject(fontDc_, originalFont_);
  fontDc_ = nullptr;
  originalFont_ = nullptr;
  current_ = nullptr;
  currentFacts_ = nullptr;
}

// ---- TextRun

bool TextRun::Joins(const void* font, COLORREF color, const RECT& clip, int n, bool contained) const noexcept {
  // An empty run takes any font, colour or rectangle; a text longer than kMax never joins.
  if (count_ == 0) return n <= kMax;
  if (font != font_ || color != color_ || count_ + n > kMax) return false;
  if (contained && contained_) return true;
  // Without containment on both sides, the shared rectangle must keep the same top and bottom, or
  // it would stop cutting the text at its own row.
  return !rows_ && clip.top == clip_.top && clip.bottom == clip_.bottom;
}

void TextRun::Add(const void* font, COLORREF color, const RECT& clip, bool contained, int x, const WCHAR* text,
                  int n, const CharMetrics& m) noexcept {
  if (count_ == 0) {
    font_ = font;
    color_ = color;
    clip_ = clip;
    x_ = pen_ = x;
    y_ = penY_ = clip.top;
    rows_ = false;
    contained_ = contained;
  } else {
    // The previous text's last character advances to this one.
    dx_[count_ - 1] += x - pen_;
    // If the pen stands at 40 on row top 0 and the next text starts at 60 on row top 16, the last
    // character gains 20 across and 16 down.
    dy_[count_ - 1] += clip.top - penY_;
    pen_ = x;
    penY_ = clip.top;
    if (clip.top != clip_.top || clip.bottom != clip_.bottom) rows_ = true;
    contained_ = contained_ && contained;
    if (clip.left < clip_.left) clip_.left = clip.left;
    if (clip.right > clip_.right) clip_.right = clip.right;
    if (clip.top < clip_.top) clip_.top = clip.top;
    if (clip.bottom > clip_.bottom) clip_.bottom = clip.bottom;
  }
  for (int i = 0; i < n; ++i) {
    text_[count_] = text[i];
    // The character code is the index, hence the limit to codes below 256.
    dx_[count_] = m.advance[text[i]];
    dy_[count_] = 0;
    pen_ += dx_[count_];
    ++count_;
  }
}

void TextRun::Flush(HDC dc) noexcept {
  if (count_ == 0) return;
  const COLORREF old = SetTextColor(dc, color_);
  if (!rows_) {
    ExtTextOutW(dc, x_, y_, ETO_CLIPPED, &clip_, text_, static_cast<UINT>(count_), dx_);
  } else {
    // The vertical displacement runs along the font's ascent, up the page.
    for (int i = 0; i < count_; ++i) {
      // ETO_PDY reads x and y displacements in alternation; a move of 16 down the page is stored
      // as -16.
      pairs_[2 * i] = dx_[i];
      pairs_[2 * i + 1] = -dy_[i];
    }
    ExtTextOutW(dc, x_, y_, ETO_CLIPPED | ETO_PDY, &clip_, text_, static_cast<UINT>(count_), pairs_);
  }
  SetTextColor(dc, old);
  // Resetting the count is enough, because Add sets the other fields afresh for the first text of
  // a run.
  count_ = 0;
}

}  // namespace lattice
