// Handlers of the control frame: lifecycle, control-level messages and notifications. They work
// on the current control (frame/current.h); the dispatcher (frame/dispatch.cpp) unpacks the
// message parameters and calls them.
#pragma once
#include <windows.h>

#include <cstdint>

namespace lattice {

// Dispatcher of private messages and "CUSTCNTL_NOTIFY".
LRESULT Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
// Router of standard window messages.
LRESULT Route(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

// Lifecycle.
LRESULT OnCreate(HWND window, const CREATESTRUCTA* create) noexcept;
LRESULT OnNcDestroy(HWND window) noexcept;
LRESULT Reset() noexcept;
LRESULT Snapshot() noexcept;
LRESULT Restore(uint32_t snapshot) noexcept;
LRESULT FreeSnapshot(uint32_t snapshot) noexcept;
LRESULT CustCntlNotify(HWND window, WPARAM wParam, LPARAM lParam) noexcept;

// Control-level messages.
LRESULT GetStyle() noexcept;
// Sets the window style; the quiet variant (configuration loading) neither records the scroll
// bars asked for nor invalidates.
LRESULT SetStyle(uint32_t style, bool quiet) noexcept;
LRESULT GetNullText(char* buffer) noexcept;
LRESULT SetNullText(const char* text) noexcept;
LRESULT GetExtStyle() noexcept;
LRESULT SetExtStyle(uint32_t style) noexcept;
LRESULT GetClickEndsEdit() noexcept;
LRESULT SetClickEndsEdit(bool on) noexcept;
LRESULT SetDesignMode(bool on) noexcept;
LRESULT GetEditKey(WPARAM which) noexcept;
LRESULT SetEditKey(WPARAM which, uint32_t key) noexcept;

// Notifications: sends code to the parent (or to the control itself for a "LatticeVBX" wrapper
// class) and answers what the parent set with LCM_SETNOTIFYRESULT.
int32_t Notify(int code) noexcept;
LRESULT SetNotifyResult(int32_t answer) noexcept;
LRESULT GetNotifyRow() noexcept;
LRESULT GetNotifyCol() noexcept;
LRESULT GetNotifyHit() noexcept;
LRESULT GetKeyCode() noexcept;
LRESULT SetKeyCode(uint32_t key) noexcept;
// The window that receives notifications and virtual-mode requests; null when there is none.
HWND NotifyTarget(HWND control) noexcept;

}  // namespace lattice
