/*
 * A plain Qt widget for a platform window: it tracks the mouse, is marked opaque when its class
 * erase covers the whole area, and paints only by opening and closing a platform paint.
 */
#include "platform/window/WindowWidget.h"

#include "platform/window/Gdi.h"
#include "platform/window/WindowRecord.h"

namespace {
// Whether the window's erase fills its whole client area.
bool ErasesWholeArea(HWND h) {
  const WindowClassRecord* cls = h ? h->windowClass : nullptr;
  return cls && (cls->background || cls->name == "#32770");
}
}  // namespace

WindowWidget::WindowWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, ErasesWholeArea(window));
}

void WindowWidget::UpdateOpacity(HWND window) {
  // Dead handles and widgets of other types are skipped.
  HWND h = window_detail::Live(window);
  if (auto* widget = h ? dynamic_cast<WindowWidget*>(h->widget.data()) : nullptr)
    widget->setAttribute(Qt::WA_OpaquePaintEvent, ErasesWholeArea(h));
}

void WindowWidget::paintEvent(QPaintEvent*) {
  PAINTSTRUCT ps;
  BeginPaint(window_, &ps);
  EndPaint(window_, &ps);
}
