/*
 * Turns window styles into Qt title-bar flags. It marks windows whose size only the program may
 * change with a widget property, which FitFixedSize checks before resizing them.
 */
#include "platform/window/TitleBar.h"

#include <QVariant>

namespace window_detail {
namespace {
// Marks the widgets whose size only the program changes.
constexpr const char* kFixedSize = "pelmoran_fixedSize";
}  // namespace

Qt::WindowFlags TitleBarFlags(DWORD style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  // Every bit of WS_CAPTION must be set, not just one of them.
  if ((style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

void ApplyTitleBar(QWidget* top, DWORD style) {
  const bool visible = top->isVisible();
  top->setWindowFlags(TitleBarFlags(style));
  const bool fixed = !(style & WS_THICKFRAME);
  top->setProperty(kFixedSize, fixed);
  // The window is fixed at its current size; FitFixedSize later moves that size when the program
  // resizes it.
  if (fixed) top->setFixedSize(top->size());
  if (visible) top->show();  // new flags hide a shown window
}

void FitFixedSize(QWidget* outer, const QSize& size) {
  if (outer && outer->isWindow() && outer->property(kFixedSize).toBool())
    outer->setFixedSize(size.expandedTo(QSize(0, 0)));
}
}  // namespace window_detail
