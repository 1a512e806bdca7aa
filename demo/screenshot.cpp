// Window to PNG through the Windows Imaging Component.
#include "screenshot.h"

#include <wincodec.h>

namespace {
// Copies pixels from a window's or the screen's device context into a 32-bit memory bitmap and
// encodes that bitmap as a PNG. Both entry points obtain a device context, hand it with a
// rectangle to one shared routine and release it afterwards. COM must already be initialized on
// the calling thread, because the encoder comes from CoCreateInstance.
template <class T>
void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// Copies w x h pixels at (x, y) of a device context into a PNG file.
bool SaveDcAreaAsPng(HDC source, int x, int y, int w, int h, const wchar_t* path) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height makes the bitmap top-down, so the first row in memory is the top one, as
  // WritePixels expects.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!dib) {
    DeleteDC(mem);
    return false;
  }
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, source, x, y, SRCCOPY);
  // GDI may batch drawing, so the copy is flushed before the pixels are touched directly through
  // bits.
  GdiFlush();
  // GDI gives the fourth byte of a pixel no useful alpha, and at 0 the PNG would be transparent.
  // With w = 2 and h = 1 this sets bytes 3 and 7.
  for (int i = 0; i < w * h; ++i) static_cast<unsigned char*>(bits)[i * 4 + 3] = 255;

  bool ok = false;
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapEncoder* encoder = nullptr;
  IWICBitmapFrameEncode* frame = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromFilename(path, GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
      SUCCEEDED(frame->SetSize(w, h))) {
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    // SetPixelFormat may change format to the nearest one the encoder supports, so it is compared
    // again before raw BGRA bytes are written.
    if (SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) &&
        SUCCEEDED(frame->WritePixels(h, w * 4, w * h * 4, static_cast<BYTE*>(bits))) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit())) {
      ok = true;
    }
  }
  Release(frame);
  Release(encoder);
  Release(stream);
  Release(factory);
  // The bitmap has to leave the device context before it can be deleted.
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  return ok;
}

}  // namespace

// What the window (or its client area) shows on the screen, children included.
bool SaveWindowAsPng(HWND hwnd, const wchar_t* path, bool clientOnly) {
  RECT rc;
  if (clientOnly) {
    GetClientRect(hwnd, &rc);
  } else {
    GetWindowRect(hwnd, &rc);
  }
  HDC wdc = clientOnly ? GetDC(hwnd) : GetWindowDC(hwnd);
  // Either device context has its origin at the corner of its own area, so copying starts at 0, 0.
  const bool ok = SaveDcAreaAsPng(wdc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, path);
  ReleaseDC(hwnd, wdc);
  return ok;
}

bool SaveScreenAreaAsPng(const RECT& area, const wchar_t* path) {
  HDC screen = GetDC(nullptr);
  const bool ok = SaveDcAreaAsPng(screen, area.left, area.top, area.right - area.left,
                                  area.bottom - area.top, path);
  ReleaseDC(nullptr, screen);
  return ok;
}
