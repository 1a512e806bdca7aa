#include "view/paint_tools.h"

#include <cstring>
#include <utility>

#include "frame/diagnostics.h"

namespace lattice {

PaintTools::PaintTools(HINSTANCE resources, HPEN fallbackPen) noexcept
    : resources_(resources), fallbackPen_(fallbackPen) {}

PaintTools::~PaintTools() {
  EndFonts();
  if (memory_ != nullptr) {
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
  if (memoryHolds_ != bitmap) {
    const HGDIOBJ previous = SelectObject(memory_, bitmap);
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
  baseHeight_ = -1;
  currentHeight_ = base_ == current_ ? &baseHeight_ : nullptr;
}

void PaintTools::Select(HFONT font, int* height) noexcept {
  if (font != current_ && fontDc_ != nullptr) {
    SelectObject(fontDc_, font);
    current_ = font;
  }
  currentHeight_ = height;
}

void PaintTools::UseFont(const FontRecord* record) noexcept {
  if (record == nullptr) {
    Select(base_, &baseHeight_);
    return;
  }
  for (int i = 0; i < fontCount_; ++i) {
    FontEntry& e = fonts_[i];
    if (std::memcmp(&e.record, record, sizeof *record) == 0) {
      Select(e.font.get(), &e.height);
      return;
    }
  }
  LOGFONTA logFont;
  static_assert(sizeof logFont == sizeof *record, "font records are LOGFONTA");
  std::memcpy(&logFont, record, sizeof logFont);
  UniqueFont font = CreateOwnedFont(logFont);
  if (!font) {
    Select(base_, &baseHeight_);  // as a cell whose font cannot be made has always looked
    return;
  }
  if (fontCount_ < kFonts) {
    FontEntry& e = fonts_[fontCount_++];
    e.record = *record;
    e.font = std::move(font);
    e.height = -1;
    Select(e.font.get(), &e.height);
    return;
  }
  // More fonts than the table holds: the spare goes once it is no longer selected.
  Select(base_, &baseHeight_);
  spare_ = std::move(font);
  spareHeight_ = -1;
  Select(spare_.get(), &spareHeight_);
}

int PaintTools::LineHeight() noexcept {
  if (fontDc_ == nullptr) return 0;
  int unknown = -1;
  int* height = currentHeight_ != nullptr ? currentHeight_ : &unknown;
  if (*height < 0) {
    TEXTMETRICA tm = {};
    *height = GetTextMetricsA(fontDc_, &tm) ? tm.tmHeight : 0;
  }
  return *height;
}

void PaintTools::EndFonts() noexcept {
  if (fontDc_ != nullptr && current_ != originalFont_) SelectObject(fontDc_, originalFont_);
  fontDc_ = nullptr;
  originalFont_ = nullptr;
  current_ = nullptr;
  currentHeight_ = nullptr;
}

}  // namespace lattice
