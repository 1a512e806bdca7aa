#pragma once
#include <windows.h>

// Renders a window (with its children) into a PNG file; false on failure.
bool SaveWindowAsPng(HWND hwnd, const wchar_t* path);

// Writes 32-bit BGRA pixels (top row first, opaque) as a PNG file; false on failure.
bool SavePixelsAsPng(const void* pixels, int width, int height, const wchar_t* path);
