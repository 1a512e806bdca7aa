#pragma once
#include <windows.h>

// Renders a window (with its children), or only its client area, into a PNG file; false on
// failure.
bool SaveWindowAsPng(HWND hwnd, const wchar_t* path, bool clientOnly = false);
// Renders an area of the screen (several windows, a popup list over a dialog) into a PNG file.
bool SaveScreenAreaAsPng(const RECT& area, const wchar_t* path);
