// Control-level messages: window style, null text, extended style, design mode, edit keys.
#include <windows.h>

#include <cstring>

#include "frame/control.h"
#include "frame/current.h"
#include "frame/style_rules.h"
#include "interaction/instance_selection.h"
#include "interaction/selection.h"
#include "lattice.h"
#include "model/model_messages.h"
#include "view/view_win32.h"

namespace lattice {

namespace {
constexpr uint32_t kDropDownBits = 0x8002;  // LCS_AUTODROPDN: LCS_DROPDOWN and the auto bit
}

LRESULT GetStyle() noexcept {
  const InstanceRecord* rec = Cur();
  // The drop-down bits are rebuilt from the view fields, not taken from the window style. The
  // scroll bar bits are only added: a bar recorded as asked for is reported even when the window
  // style lacks it at the moment.
  uint32_t style = g_current.style & ~kDropDownBits;
  if (rec->view.DropDown) style |= rec->view.AutoDropDown ? kDropDownBits : uint32_t{LCS_DROPDOWN};
  if (rec->view.HasHScroll) style |= WS_HSCROLL;
  if (rec->view.HasVScroll) style |= WS_VSCROLL;
  return static_cast<LRESULT>(style);
}

LRESULT SetStyle(uint32_t requested, bool quiet) noexcept {
  InstanceRecord* rec = Cur();
  HWND window = g_current.window;
  const uint32_t oldStyle = g_current.style;
  const uint32_t oldPrefix = g_current.style & LCS_MULTIROW;
  // Read under the old style, before anything changes; FitSelectionToStyle needs it at the end,
  // when the old style no longer applies.
  const CurrentSelection selected = CurrentSelectionOf(rec->rows, rec->columns, LoadSelection(*rec), oldStyle);
  if (!quiet) {
    rec->view.HasHScroll = (requested & WS_HSCROLL) ? 1 : 0;
    rec->view.HasVScroll = (requested & WS_VSCROLL) ? 1 : 0;
  }
  uint32_t style = NormaliseStyle(requested);
  // The large model keeps the row layout while rows exist.
  if ((style & LCS_MULTIROW) != oldPrefix && rec->rows.count > 0 && (style & LCS_LARGEDATA)) {
    // Puts the old LCS_MULTIROW bit back and normalises again, because that bit can rule out
    // others.
    style = NormaliseStyle((style & ~uint32_t{LCS_MULTIROW}) | oldPrefix);
  }
  g_current.style = style;
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(style));
  rec = Cur();  // style change messages ran in between
  if (rec == nullptr) return LCERR_LOCKFAILED;

  rec->ColSelectMode = ColSelectModeFor(style);

  if (!(style & LCS_DROPDOWN)) {
    DropDownGrid(true);
    rec->view.DropDown = 0;
    rec->view.AutoDropDown = 0;
  } else {
    rec->view.DropDown = 1;
    rec->view.AutoDropDown = (style & 0x0002) ? 1 : 0;
    // An automatic drop-down stays open only while the grid has the focus or is in design mode.
    const bool closeUp = rec->view.AutoDropDown && GetFocus() != window && !rec->DesignMode;
    DropDownGrid(!closeUp);
  }
  RecountEditableColumns();
  const uint32_t newPrefix = style & LCS_MULTIROW;
  // Both values are the masked LCS_MULTIROW bit, so the row prefixes are resized only when that
  // bit really changed, either way.
  if (newPrefix != oldPrefix) ResizeRowPrefixes(newPrefix != 0);
  // Rows whose selection word could not go keep LCS_MULTIROW, which rules out the others.
  if (NormaliseStyle(g_current.style) != g_current.style) {
    g_current.style = NormaliseStyle(g_current.style);
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(g_current.style));
  }
  rec = Cur();
  if (rec == nullptr) return LCERR_LOCKFAILED;
  // Set a second time because the correction above may have changed the style since the first.
  rec->ColSelectMode = ColSelectModeFor(g_current.style);
  // The marks and counts follow what the new style can select.
  SelectionFields fields = LoadSelection(*rec);
  FitSelectionToStyle(rec->rows, rec->columns, fields, oldStyle, g_current.style, selected);
  StoreSelection(*rec, fields);
  RecomputeLayout();
  if (!quiet) InvalidateControl();
  return 0;
}

LRESULT GetNullText(char* buffer) noexcept {
  if (buffer == nullptr) return LCERR_NULLPOINTER;
  const InstanceRecord* rec = Cur();
  // The buffer's size is not passed, so the caller must provide kNullTextSize bytes to fit the
  // longest text with its terminator.
  std::memcpy(buffer, rec->NullText, std::strlen(rec->NullText) + 1);
  return 0;
}

// A text over 999 characters is refused, not cut: string limits are checked, never silently cut.
LRESULT SetNullText(const char* text) noexcept {
  InstanceRecord* rec = Cur();
  if (text == nullptr) text = "";
  // The scan stops after kNullTextSize bytes; reaching that count means no terminator was found in
  // time, so a length that passes always leaves room for it.
  const size_t length = strnlen(text, kNullTextSize);
  if (length >= kNullTextSize) return LCERR_TOOLARGE;
  std::memcpy(rec->NullText, text, length + 1);
  if (length > 0) InvalidateControl();
  return 0;
}

LRESULT GetExtStyle() noexcept { return static_cast<LRESULT>(Cur()->ExtStyle); }

LRESULT SetExtStyle(uint32_t style) noexcept {
  Cur()->ExtStyle = style;
  return 0;
}

// Answers the flag bit itself, so test the result against zero and not against 1.
LRESULT GetClickEndsEdit() noexcept { return static_cast<LRESULT>(Cur()->ExtStyle & LCXS_ENDCLICK); }

LRESULT SetClickEndsEdit(bool on) noexcept {
  InstanceRecord* rec = Cur();
  if (on) {
    rec->ExtStyle |= LCXS_ENDCLICK;
  } else {
    rec->ExtStyle &= ~uint32_t{LCXS_ENDCLICK};
  }
  return 0;
}

LRESULT SetDesignMode(bool on) noexcept {
  Cur()->DesignMode = on ? 1 : 0;
  return 0;
}

namespace {
// The result points into the record, so writing through it sets the key. Other values of which
// give null, and both callers turn that into LCERR_FAIL.
uint32_t* EditKeySlot(InstanceRecord* rec, WPARAM which) noexcept {
  switch (which) {
    case LCEDITKEY_START:
      return &rec->StartKey;
    case LCEDITKEY_ACCEPT:
      return &rec->AcceptKey;
    case LCEDITKEY_CANCEL:
      return &rec->CancelKey;
    default:
      return nullptr;
  }
}
}  // namespace

LRESULT GetEditKey(WPARAM which) noexcept {
  InstanceRecord* rec = Cur();
  if (which == LCEDITKEY_BOTH) {
    // Accept key in the low word, cancel key in the high word: 0x0D and 0x1B give 0x001B000D.
    return static_cast<LRESULT>((rec->AcceptKey & 0xFFFF) | (rec->CancelKey << 16));
  }
  const uint32_t* slot = EditKeySlot(rec, which);
  return slot != nullptr ? static_cast<LRESULT>(*slot) : LCERR_FAIL;
}

LRESULT SetEditKey(WPARAM which, uint32_t key) noexcept {
  InstanceRecord* rec = Cur();
  uint32_t* slot = EditKeySlot(rec, which);
  if (slot == nullptr) return LCERR_FAIL;
  // Zero skips the check, so several actions may have key 0 at once.
  if (key != 0) {
    for (WPARAM other = LCEDITKEY_START; other <= LCEDITKEY_CANCEL; ++other) {
      // The slot is dereferenced untested, so each value from LCEDITKEY_START to LCEDITKEY_CANCEL
      // needs a case in EditKeySlot. Skipping which itself lets a key be set again to the value it
      // already has.
      if (other != which && *EditKeySlot(rec, other) == key) return LCERR_FAIL;
    }
  }
  *slot = key;
  return 0;
}

}  // namespace lattice
