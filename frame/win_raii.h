// Small owners and guards for window-system resources.
//
// UniqueGdi<T> owns one GDI object the library created and counts it in
// g_diag.liveGdiObjects (Wine's GetGuiResources answers 0, so the library counts its own
// objects for leak checks). Borrowed handles stay plain HFONT/HBRUSH/HPEN; adopting a handle is
// always explicit. The guards undo exactly what they did, on every return path.
#pragma once
#include <windows.h>

#include <utility>

#include "frame/diagnostics.h"

namespace lattice {

template <typename T>
class UniqueGdi {
 public:
  UniqueGdi() noexcept = default;
  ~UniqueGdi() { reset(); }
  UniqueGdi(UniqueGdi&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueGdi& operator=(UniqueGdi&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  UniqueGdi(const UniqueGdi&) = delete;
  UniqueGdi& operator=(const UniqueGdi&) = delete;

  // Takes ownership of an object just created by the library (null stays empty).
  static UniqueGdi Adopt(T handle) noexcept {
    UniqueGdi owner;
    owner.handle_ = handle;
    if (handle != nullptr) ++g_diag.liveGdiObjects;
    return owner;
  }

  T get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

  // Deletes the object.
  void reset() noexcept {
    if (handle_ != nullptr) {
      DeleteObject(handle_);
      --g_diag.liveGdiObjects;
      handle_ = nullptr;
    }
  }

 private:
  T handle_ = nullptr;
};

using UniqueFont = UniqueGdi<HFONT>;
using UniqueBrush = UniqueGdi<HBRUSH>;
using UniquePen = UniqueGdi<HPEN>;
using UniqueBitmap = UniqueGdi<HBITMAP>;

inline UniqueFont CreateOwnedFont(const LOGFONTA& font) noexcept {
  return UniqueFont::Adopt(CreateFontIndirectA(&font));
}

// Selects an object into a device context and puts back what it displaced.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object) noexcept
      : dc_(dc), previous_(object != nullptr ? SelectObject(dc, object) : nullptr) {}
  ~SelectGuard() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// BeginPaint / EndPaint.
class PaintDc {
 public:
  explicit PaintDc(HWND window) noexcept : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDc() { EndPaint(window_, &paint_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC get() const noexcept { return dc_; }
  const PAINTSTRUCT& paint() const noexcept { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC dc_;
};

// GetDC / ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Mouse capture for the life of the guard; released only if the window still holds it.
class CaptureGuard {
 public:
  explicit CaptureGuard(HWND window) noexcept : window_(window) { SetCapture(window); }
  ~CaptureGuard() {
    if (GetCapture() == window_) ReleaseCapture();
  }
  CaptureGuard(const CaptureGuard&) = delete;
  CaptureGuard& operator=(const CaptureGuard&) = delete;

 private:
  HWND window_;
};

}  // namespace lattice
