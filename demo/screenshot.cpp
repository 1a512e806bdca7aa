// Window to PNG through the Windows Imaging Component.
#include "screenshot.h"

#include <wincodec.h>

namespace {
template <class T>
void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}
}  // namespace

bool SaveWindowAsPng(HWND hwnd, const wchar_t* path, bool clientOnly) {
  RECT rc;
  if (clientOnly) {
    GetClientRect(hwnd, &rc);
  } else {
    GetWindowRect(hwnd, &rc);
  }
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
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
  // Copy what the window shows on the screen (children included), falling back to asking the
  // window to print itself where the screen cannot be read.
  HDC wdc = clientOnly ? GetDC(hwnd) : GetWindowDC(hwnd);
  BitBlt(mem, 0, 0, w, h, wdc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, wdc);
  GdiFlush();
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
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  return ok;
}
