// The dispatcher of the private messages: one table from message number to handler, which is
// also the index of the control's message interface. Numbers inside the two private ranges
// without an entry answer LCERR_BADMESSAGE; the table grows as the handlers of the table model,
// values, editing, view, interaction, sorting and persistence code arrive.
#include <windows.h>

#include <array>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/library.h"
#include "lattice.h"
#include "model/virtual_messages.h"

namespace lattice {

namespace {

using Handler = LRESULT (*)(HWND window, WPARAM wParam, LPARAM lParam) noexcept;

struct Entry {
  UINT msg;
  Handler handler;
};

#define LC_HANDLER                                                                     \
  []([[maybe_unused]] HWND window, [[maybe_unused]] WPARAM wParam,                   \
     [[maybe_unused]] LPARAM lParam) noexcept -> LRESULT

constexpr Entry kMessages[] = {
    // Lifecycle
    {LCM_RESET, LC_HANDLER { return Reset(); }},
    {LCM_SNAPSHOT, LC_HANDLER { return Snapshot(); }},
    {LCM_RESTORE, LC_HANDLER { return Restore(static_cast<uint32_t>(lParam)); }},
    {LCM_FREESNAPSHOT, LC_HANDLER { return FreeSnapshot(static_cast<uint32_t>(lParam)); }},
    // Control level
    {LCM_GETSTYLE, LC_HANDLER { return GetStyle(); }},
    {LCM_SETSTYLE, LC_HANDLER { return SetStyle(static_cast<uint32_t>(lParam), false); }},
    {LCM_NOOP, LC_HANDLER { return 0; }},
    {LCM_GETCLICKENDSEDIT, LC_HANDLER { return GetClickEndsEdit(); }},
    {LCM_SETCLICKENDSEDIT, LC_HANDLER { return SetClickEndsEdit(wParam != 0); }},
    {LCM_GETNULLTEXT, LC_HANDLER { return GetNullText(reinterpret_cast<char*>(lParam)); }},
    {LCM_SETNULLTEXT, LC_HANDLER { return SetNullText(reinterpret_cast<const char*>(lParam)); }},
    {LCM_GETEXTSTYLE, LC_HANDLER { return GetExtStyle(); }},
    {LCM_SETEXTSTYLE, LC_HANDLER { return SetExtStyle(static_cast<uint32_t>(lParam)); }},
    {LCM_SETRUNMODE, LC_HANDLER { return SetDesignMode(false); }},
    {LCM_SETDESIGNMODE, LC_HANDLER { return SetDesignMode(true); }},
    // Edit keys
    {LCM_GETEDITKEY, LC_HANDLER { return GetEditKey(wParam); }},
    {LCM_SETEDITKEY, LC_HANDLER { return SetEditKey(wParam, static_cast<uint32_t>(lParam)); }},
    // Notifications
    {LCM_NOTIFY, LC_HANDLER { return Notify(static_cast<int>(LOWORD(wParam))); }},
    {LCM_SETNOTIFYRESULT, LC_HANDLER { return SetNotifyResult(static_cast<int32_t>(lParam)); }},
    {LCM_GETNOTIFYROW, LC_HANDLER { return GetNotifyRow(); }},
    {LCM_GETNOTIFYCOL, LC_HANDLER { return GetNotifyCol(); }},
    {LCM_GETNOTIFYHIT, LC_HANDLER { return GetNotifyHit(); }},
    {LCM_GETKEYCODE, LC_HANDLER { return GetKeyCode(); }},
    {LCM_SETKEYCODE, LC_HANDLER { return SetKeyCode(static_cast<uint32_t>(wParam)); }},
    // Virtual memory model
    {LCM_SETVIRTUAL, LC_HANDLER { return SetVirtual(wParam != 0, static_cast<int32_t>(lParam)); }},
    {LCM_SETFETCHCELLFLAGS, LC_HANDLER { return SetFetchCellFlags(LOWORD(wParam), LOWORD(lParam)); }},
};

#undef LC_HANDLER

constexpr UINT kRange1 = LATTICE_MSG_LAST1 - LATTICE_MSG_FIRST1 + 1;
constexpr UINT kRange2 = LATTICE_MSG_LAST2 - LATTICE_MSG_FIRST2 + 1;

constexpr int Slot(UINT msg) {
  if (msg >= LATTICE_MSG_FIRST1 && msg <= LATTICE_MSG_LAST1) {
    return static_cast<int>(msg - LATTICE_MSG_FIRST1);
  }
  if (msg >= LATTICE_MSG_FIRST2 && msg <= LATTICE_MSG_LAST2) {
    return static_cast<int>(kRange1 + msg - LATTICE_MSG_FIRST2);
  }
  return -1;
}

constexpr std::array<Handler, kRange1 + kRange2> BuildIndex() {
  std::array<Handler, kRange1 + kRange2> index{};
  for (const Entry& e : kMessages) index[Slot(e.msg)] = e.handler;
  return index;
}

constexpr bool EntriesAreValid() {
  for (size_t i = 0; i < sizeof kMessages / sizeof kMessages[0]; ++i) {
    if (Slot(kMessages[i].msg) < 0) return false;
    for (size_t j = 0; j < i; ++j) {
      if (kMessages[j].msg == kMessages[i].msg) return false;
    }
  }
  return true;
}
static_assert(EntriesAreValid(), "each message once, inside the private ranges");

constexpr std::array<Handler, kRange1 + kRange2> kIndex = BuildIndex();

}  // namespace

LRESULT Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == g_library.custCntlNotify) return CustCntlNotify(window, wParam, lParam);
  if (Cur() == nullptr) return LCERR_LOCKFAILED;
  const int slot = Slot(msg);
  if (slot < 0) return DefWindowProcA(window, msg, wParam, lParam);
  if (VirtualRefuses(msg)) return LCERR_FAIL;
  const Handler handler = kIndex[slot];
  return handler != nullptr ? handler(window, wParam, lParam) : LCERR_BADMESSAGE;
}

}  // namespace lattice
