// What an instance record keeps for the virtual memory model: the row window over the record's
// row block, bound to the window layer's row requests and view steps (model/virtual_messages.h),
// and what an operation remembers between its beginning and its finishing step.
#pragma once
#include <cstdint>

#include "model/storage.h"
#include "model/virtual_window.h"

namespace lattice {

// The window layer's request sender and view steps. They work on the current control, so one
// of each serves every record.
RowProvider& ControlRowSource() noexcept;
VirtualHost& ControlVirtualHost() noexcept;

struct VirtualState {
  explicit VirtualState(RowStorage& rows) noexcept
      : window(rows, ControlRowSource(), ControlVirtualHost()) {}
  VirtualWindow window;
  uint32_t focusWasShown = 0;    // the focus mark was on when the operation began
  uint32_t starting = 0;         // LCN_VFETCH is being delivered
  uint32_t pageRowsPending = 0;  // a layout pass ran during a request; apply PageRows after it
  // An insertion or deletion is under way: its refills notify the parent (LCN_VFETCH,
  // LCN_VSCROLL) before it places or removes the row, so what would end or rebuild the row
  // window under it is refused as during a request.
  uint32_t changingRows = 0;
  // The layout pass grows the window without refilling it (RowWindowRefillHold).
  uint32_t refillHeld = 0;
};

}  // namespace lattice
