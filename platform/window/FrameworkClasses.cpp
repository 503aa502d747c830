#include "platform/window/FrameworkClasses.h"

#include "platform/win/NeverDestroyed.h"
#include "platform/window/DispatchGuard.h"
#include "platform/window/Gdi.h"
#include "platform/window/StandardControls.h"
#include "platform/window/StandardIconCache.h"
#include "platform/window/WindowWidget.h"
#include "platform/window/Wnd.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QPointer>

#include <cstdio>
#include <map>
#include <string>

namespace {
LRESULT PlainProc(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

QWidget* MakeMdiClient(HWND h, QWidget* parent) {
  auto* area = new QMdiArea(parent);
  area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  auto* last = new QPointer<QWidget>();
  QObject::connect(area, &QObject::destroyed, [last] { delete last; });
  // Activation moves reach both children as WM_MDIACTIVATE(deactivated, activated).
  QObject::connect(area, &QMdiArea::subWindowActivated, [last](QMdiSubWindow* sub) {
    HWND activated = sub ? HandleOf(sub->widget()) : nullptr;
    HWND deactivated = HandleOf(last->data());
    if (activated == deactivated) return;
    *last = sub ? sub->widget() : nullptr;
    DispatchGuard::RunGuarded([&] {
      auto w = reinterpret_cast<WPARAM>(deactivated);
      auto l = reinterpret_cast<LPARAM>(activated);
      if (deactivated) SendMessage(deactivated, WM_MDIACTIVATE, w, l);
      if (activated) SendMessage(activated, WM_MDIACTIVATE, w, l);
    });
  });
  (void)h;
  return area;
}

// A sub-window's title bar acts on the button the pointer last moved over,
// and forgets it when a modal box takes the pointer away: a click made after
// the box without moving the pointer (the box answered by Esc, the pointer
// still on the close box) would press nothing. Each press is first told where
// it is, so it acts on what is under it, as the platform's hit test at every
// press does.
class PressWhereItIs : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    QMouseEvent here(QEvent::MouseMove, press->position(), press->globalPosition(), Qt::NoButton,
                     Qt::NoButton, press->modifiers());
    QCoreApplication::sendEvent(object, &here);
    return false;
  }
};

PressWhereItIs& ThePressFilter() {
  static win_detail::NeverDestroyed<PressWhereItIs> filter;
  return *filter;
}

// Sub-windows of closed MDI children, kept hidden until a new child of
// their MDI client takes one: making a sub-window (its frame, title bar
// and system menu) costs about as much as the rest of a document window's
// frame. A few are kept; they go with their client. (Out of it: a
// sub-window that is the client's child is one of its windows again.)
class SpareSubWindows : public QObject {
 public:
  static constexpr int kMost = 2;
  static SpareSubWindows* Of(QMdiArea* area) {
    for (QObject* child : area->children())
      if (auto* spares = dynamic_cast<SpareSubWindows*>(child)) return spares;
    return new SpareSubWindows(area);
  }
  ~SpareSubWindows() override {
    for (QMdiSubWindow* sub : kept_) delete sub;
  }
  QMdiSubWindow* Take() {
    if (kept_.isEmpty()) return nullptr;
    return kept_.takeLast();
  }
  bool Keep(QMdiSubWindow* sub) {
    if (kept_.size() >= kMost) return false;
    kept_.append(sub);
    return true;
  }

 private:
  explicit SpareSubWindows(QMdiArea* area) : QObject(area) {}
  QList<QMdiSubWindow*> kept_;
};

QWidget* MakeMdiChild(HWND h, QWidget* parent) {
  auto* widget = new WindowWidget(h, nullptr);
  if (auto* area = dynamic_cast<QMdiArea*>(parent)) {
    QMdiSubWindow* sub = SpareSubWindows::Of(area)->Take();
    if (sub) {
      sub->setWidget(widget);
      area->addSubWindow(sub);
    } else {
      sub = area->addSubWindow(widget);
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
      sub->installEventFilter(&ThePressFilter());
      // Its system menu's keys are Qt's, and differ between platforms
      // (Ctrl+W closes it under X11): the frame's accelerators alone apply.
      if (QMenu* menu = sub->systemMenu())
        for (QAction* action : menu->actions()) action->setShortcuts({});
    }
    // A frame made hidden shows nothing, not even its title bar, while its
    // contents are made, as the platform's child does: they show once, when
    // the frame is shown (ShowOuterWidget).
    if (GetWindowLongPtr(h, GWL_STYLE) & WS_VISIBLE)
      sub->show();
    else
      widget->hide();
  }
  return widget;
}

void Register(const char* name, WidgetFactory factory, HBRUSH background) {
  WNDCLASS wc;
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = name;
  wc.hbrBackground = background;
  wc.style = CS_DBLCLKS;
  RegisterClassWithFactory(&wc, factory);
}
}  // namespace

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::map<std::string, std::string> names;  // keeps the names alive
  char key[128];
  std::snprintf(key, sizeof key, "Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
  auto [it, added] = names.emplace(key, key);
  if (added) {
    WNDCLASS wc;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = it->second.c_str();
    wc.hbrBackground = background;
    wc.style = classStyle;
    RegisterClassWithFactory(&wc, nullptr);
  }
  return it->second.c_str();
}

void RegisterFrameworkClasses() {
  static const bool done = [] {
    InstallStandardIconCache();
    Register("AfxFrame", nullptr, GetSysColorBrush(COLOR_BTNFACE));
    Register("AfxView", nullptr, GetSysColorBrush(COLOR_WINDOW));
    Register("AfxWnd", nullptr, nullptr);
    Register("AfxControlBar", nullptr, GetSysColorBrush(COLOR_BTNFACE));
    Register("MDIClient", MakeMdiClient, nullptr);
    Register("AfxMDIChild", MakeMdiChild, GetSysColorBrush(COLOR_BTNFACE));
    return true;
  }();
  (void)done;
}

QWidget* OuterWidget(QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* sub = dynamic_cast<QMdiSubWindow*>(widget->parentWidget())) return sub;
  return widget;
}

// The frame shows and its sub-window with it (Qt shows a sub-window whose
// widget shows). The active one takes the focus, as a new document window
// does: shown while a dialog holds the focus, it is what the main window
// gives the focus back to.
void ShowOuterWidget(QWidget* widget) {
  auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
  if (!sub || !sub->isHidden()) return;
  widget->show();
  if (QMdiArea* area = sub->mdiArea();
      area && area->activeSubWindow() == sub && !sub->isAncestorOf(QApplication::focusWidget()))
    sub->setFocus();
}

QPoint CloseBoxOnScreen(QWidget* widget) {
  auto* sub = widget ? qobject_cast<QMdiSubWindow*>(widget->parentWidget()) : nullptr;
  if (!sub || !sub->isVisible() || !(sub->windowFlags() & Qt::WindowSystemMenuHint))
    return QPoint(-1, -1);
  // The title bar as the sub-window lays it out: inside its border, one
  // title bar high.
  QStyleOptionTitleBar bar;
  bar.initFrom(sub);
  bar.subControls = QStyle::SC_All;
  bar.titleBarFlags = sub->windowFlags();
  bar.titleBarState = sub->windowState().toInt();
  QStyle* style = sub->style();
  const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &bar, sub) ? 0 : 4;
  const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
  bar.rect = QRect(border, border, sub->width() - 2 * border, height - border);
  const QRect box =
      style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub);
  return box.isValid() ? sub->mapToGlobal(box.center()) : QPoint(-1, -1);
}

void EndOuterWidget(QWidget* outer) {
  outer->hide();
  auto* sub = qobject_cast<QMdiSubWindow*>(outer);
  QMdiArea* area = sub ? sub->mdiArea() : nullptr;
  // Only a sub-window as a new one is: not maximised, minimised or shaded,
  // and showing the style's icon (an icon set on it would stay).
  constexpr Qt::WindowStates kAltered =
      Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  if (!area || (sub->windowState() & kAltered) || sub->isShaded() ||
      sub->testAttribute(Qt::WA_SetWindowIcon) || !SpareSubWindows::Of(area)->Keep(sub)) {
    outer->deleteLater();
    return;
  }
  QWidget* widget = sub->widget();
  sub->setWidget(nullptr);
  if (widget) widget->deleteLater();
  area->removeSubWindow(sub);  // out of the client, hidden
  sub->setWindowTitle(QString());
}
