#pragma once
#include <windows.h>

// Renders a window (with its children), or only its client area, into a PNG file; false on
// failure.
bool SaveWindowAsPng(HWND hwnd, const wchar_t* path, bool clientOnly = false);
