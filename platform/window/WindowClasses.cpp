// The window-class registry: a class names a procedure, a background brush
// and the factory of its Qt widget.
#include "platform/window/WindowRecord.h"

#include "platform/win/NeverDestroyed.h"
#include "platform/window/WindowWidget.h"

#include <memory>

namespace {
// Window records point into this map through their windowClass, so a class, once registered, stays
// in it.
std::map<std::string, std::unique_ptr<WindowClassRecord>>& Classes() {
  static win_detail::NeverDestroyed<std::map<std::string, std::unique_ptr<WindowClassRecord>>>
      classes;
  return *classes;
}

// A class's windows cover what lies behind them only while it has a
// background.
void SetBackgroundOf(WindowClassRecord* cls, HBRUSH brush) {
  const bool had = cls->background != nullptr;
  cls->background = brush;
  // A brush replaced by another brush, or null by null, leaves had equal to the new state and
  // returns; only null to brush, or brush to null, revisits the class's windows.
  if (had == (brush != nullptr)) return;  // another brush: no window's cover changes
  for (HWND h : window_detail::WindowsOfClass(cls)) WindowWidget::UpdateOpacity(h);
}
}  // namespace

namespace window_detail {
WindowClassRecord* FindClass(const std::string& name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second.get();
}
}  // namespace window_detail

ATOM RegisterClassWithFactory(const WNDCLASS* wc, WidgetFactory factory) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  // operator[] adds an empty slot for a new name; a name already there keeps its first record and
  // the call answers 0.
  auto& slot = Classes()[wc->lpszClassName];
  if (slot) return 0;  // already registered, as the platform refuses a second class
  slot = std::make_unique<WindowClassRecord>(
      WindowClassRecord{wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->hbrBackground, factory});
  // The atom is the count of classes after this one went in, so the first class gets 1, the third
  // gets 3, and 0 is left to mean failure.
  return static_cast<ATOM>(Classes().size());
}

ATOM RegisterClass(const WNDCLASS* wc) { return RegisterClassWithFactory(wc, nullptr); }

bool IsClassRegistered(LPCSTR className) {
  return className && window_detail::FindClass(className);
}

std::string GetClassNameString(HWND hWnd) {
  HWND w = window_detail::Live(hWnd);
  return w ? w->windowClass->name : std::string();
}

int GetClassName(HWND hWnd, LPSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // At most maxCount - 1 characters are copied, leaving room for the terminator: "Edit" with
  // maxCount 3 gives "Ed" and returns 2. A dead window gives an empty string and 0.
  std::string name = GetClassNameString(hWnd).substr(0, static_cast<size_t>(maxCount - 1));
  name.copy(buffer, name.size());
  buffer[name.size()] = '\0';
  return static_cast<int>(name.size());
}

ULONG_PTR GetClassLongPtr(HWND hWnd, int index) {
  HWND w = window_detail::Live(hWnd);
  if (!w) return 0;
  if (index == GCLP_HBRBACKGROUND) return reinterpret_cast<ULONG_PTR>(w->windowClass->background);
  if (index == GCL_STYLE) return w->windowClass->style;
  // Any other index answers 0.
  return 0;
}

ULONG_PTR SetClassLongPtr(HWND hWnd, int index, LONG_PTR value) {
  HWND w = window_detail::Live(hWnd);
  if (!w) return 0;
  // The old value is read before the change so it can be returned. The change is made on the
  // class, so every window of that class sees it.
  ULONG_PTR old = GetClassLongPtr(hWnd, index);
  if (index == GCLP_HBRBACKGROUND)
    SetBackgroundOf(w->windowClass, reinterpret_cast<HBRUSH>(value));
  else if (index == GCL_STYLE)
    w->windowClass->style = static_cast<UINT>(value);
  return old;
}

// Changes a class by name, with no window of it needed.
BOOL SetClassBackground(LPCSTR className, HBRUSH brush) {
  WindowClassRecord* cls = className ? window_detail::FindClass(className) : nullptr;
  if (!cls) return FALSE;
  SetBackgroundOf(cls, brush);
  return TRUE;
}
