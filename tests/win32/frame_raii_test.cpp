// The window-system owners and guards of frame/win_raii.h, with their own GDI object counter.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "frame/win_raii.h"

namespace lattice {
// The guards count into this object, so the test program defines it itself; the first field holds
// the structure's size.
LATTICEDIAG g_diag = {sizeof(LATTICEDIAG), 0, 0, 0, 0, 0, 0, {}};
}

namespace {

using lattice::g_diag;

// The counter follows ownership, not handles: adopting the first brush gives before + 1, moving it
// changes nothing, adopting a second gives before + 2, the move assignment deletes one, and
// leaving the scope deletes the last.
TEST(WinRaii, UniqueGdiCountsAndDeletesOnce) {
  const int before = g_diag.liveGdiObjects;
  HBRUSH raw;
  {
    auto brush = lattice::UniqueBrush::Adopt(CreateSolidBrush(RGB(1, 2, 3)));
    raw = brush.get();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(g_diag.liveGdiObjects, before + 1);
    lattice::UniqueBrush moved = std::move(brush);
    EXPECT_FALSE(brush);
    EXPECT_EQ(moved.get(), raw);
    EXPECT_EQ(g_diag.liveGdiObjects, before + 1);
    lattice::UniqueBrush other = lattice::UniqueBrush::Adopt(CreateSolidBrush(RGB(4, 5, 6)));
    EXPECT_EQ(g_diag.liveGdiObjects, before + 2);
    other = std::move(moved);  // the displaced brush is deleted
    EXPECT_EQ(g_diag.liveGdiObjects, before + 1);
    // The first brush has now changed owner twice and must still be a live GDI object.
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
  }
  EXPECT_EQ(g_diag.liveGdiObjects, before);
  // Adopting null, as after a failed create call, yields an empty owner and leaves the counter
  // alone.
  EXPECT_EQ(lattice::UniqueFont::Adopt(nullptr).get(), nullptr);
  EXPECT_EQ(g_diag.liveGdiObjects, before);
}

TEST(WinRaii, OwnedFontFromLogfont) {
  const int before = g_diag.liveGdiObjects;
  LOGFONTA lf = {};
  lf.lfHeight = -13;
  lstrcpyA(lf.lfFaceName, "Arial");
  {
    lattice::UniqueFont font = lattice::CreateOwnedFont(lf);
    ASSERT_TRUE(font);
    LOGFONTA back = {};
    ASSERT_NE(GetObjectA(font.get(), sizeof back, &back), 0);
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_EQ(g_diag.liveGdiObjects, before + 1);
  }
  EXPECT_EQ(g_diag.liveGdiObjects, before);
}

TEST(WinRaii, SelectGuardPutsBackWhatItDisplaced) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HGDIOBJ original = GetCurrentObject(dc, OBJ_PEN);
  // Declared outside the guard's scope so that the pen outlives its selection; a pen should not be
  // deleted while it is still selected into a device context.
  auto pen = lattice::UniquePen::Adopt(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  {
    lattice::SelectGuard select(dc, pen.get());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen.get());
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), original);
  DeleteDC(dc);
}

TEST(WinRaii, WindowDcPaintDcAndCapture) {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  {
    lattice::WindowDc dc(window);
    EXPECT_NE(dc.get(), nullptr);
  }
  // Marks the whole client area as needing paint; without a pending update region the check after
  // PaintDc would pass whether or not it had validated anything.
  InvalidateRect(window, nullptr, FALSE);
  EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
  {
    lattice::PaintDc paint(window);
    EXPECT_NE(paint.get(), nullptr);
  }
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  {
    lattice::CaptureGuard capture(window);
    EXPECT_EQ(GetCapture(), window);
  }
  // Nothing held the capture before the guard, so null here shows that its destructor released it.
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(window);
}

}  // namespace
