// Relations, geometry, visibility, focus and text of windows.
#include "platform/window/EventBridge.h"
#include "platform/window/FrameworkClasses.h"
#include "platform/window/Gdi.h"
#include "platform/window/NonClient.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/TitleBar.h"
#include "platform/window/WindowRecord.h"

#include <QApplication>
#include <QCursor>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <cstring>

using window_detail::Live;

// Null both for a handle that is not live and for a live window whose widget has gone, as the
// QPointer clears itself.
QWidget* WidgetOf(HWND hWnd) {
  HWND h = Live(hWnd);
  return h ? h->widget.data() : nullptr;
}

// Walks up the Qt parents to the nearest object attached to a window, so a Qt child inside a
// control answers with the control's handle.
HWND HandleOf(const QWidget* widget) {
  for (const QObject* o = widget; o; o = o->parent()) {
    if (HWND h = EventBridge::WindowOfObject(o)) return h;
  }
  return nullptr;
}

HWND GetParent(HWND hWnd) {
  HWND h = Live(hWnd);
  return h ? h->parent : nullptr;
}

// Searches only direct children, in creation order, and answers the first with the id, so a
// duplicate id hides the later control.
HWND GetDlgItem(HWND dialog, int id) {
  HWND d = Live(dialog);
  if (!d) return nullptr;
  for (HWND child : d->children)
    if (child->id == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
  HWND h = Live(hWnd);
  return h ? static_cast<int>(h->id) : 0;
}

// Only GW_CHILD and GW_HWNDNEXT are answered; the last sibling, a top-level window or any other
// relation gives null.
HWND GetWindow(HWND hWnd, UINT relation) {
  HWND h = Live(hWnd);
  if (!h) return nullptr;
  if (relation == GW_CHILD) return h->children.empty() ? nullptr : h->children.front();
  if (relation == GW_HWNDNEXT && h->parent) {
    auto& siblings = h->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), h);
    if (it != siblings.end() && ++it != siblings.end()) return *it;
  }
  return nullptr;
}

HWND GetFocus() { return HandleOf(QApplication::focusWidget()); }

// The window is activated before it takes focus. The previous focus is returned even when hWnd is
// not live and nothing changes.
HWND SetFocus(HWND hWnd) {
  HWND previous = GetFocus();
  if (QWidget* w = WidgetOf(hWnd)) {
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
  }
  return previous;
}

HWND GetActiveWindow() { return HandleOf(QApplication::activeWindow()); }

// Answers whether the widget was visible before the call. Every command except SW_HIDE shows the
// outer widget first, so a child inside an MDI sub-window can appear.
BOOL ShowWindow(HWND hWnd, int cmd) {
  HWND h = Live(hWnd);
  if (!h || !h->widget) return FALSE;
  BOOL wasVisible = h->widget->isVisible() ? TRUE : FALSE;
  if (cmd != SW_HIDE) ShowOuterWidget(h->widget);
  switch (cmd) {
    case SW_HIDE:
      h->widget->hide();
      h->style &= ~WS_VISIBLE;
      break;
    case SW_SHOWMAXIMIZED:
      // A maximised window covers its screen's work area. Qt only asks the
      // window manager for that, so on an X display without one the window
      // would keep its old size with its bars laid out past its edge.
      if (h->widget->isWindow())
        if (const QScreen* screen = h->widget->screen())
          h->widget->setGeometry(screen->availableGeometry());
      h->widget->showMaximized();
      h->style |= WS_VISIBLE;
      break;
    // Minimising leaves WS_VISIBLE as it was.
    case SW_MINIMIZE: h->widget->showMinimized(); break;
    case SW_RESTORE:
      h->widget->showNormal();
      h->style |= WS_VISIBLE;
      break;
    default:
      h->widget->show();
      h->style |= WS_VISIBLE;
      break;
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
  QWidget* w = WidgetOf(hWnd);
  return w && w->isVisible() ? TRUE : FALSE;
}

// Returns whether the window was disabled before. WM_ENABLE is sent after the widget and the style
// change, so its handler sees the new state.
BOOL EnableWindow(HWND hWnd, BOOL enable) {
  HWND h = Live(hWnd);
  if (!h || !h->widget) return FALSE;
  BOOL wasDisabled = h->widget->isEnabled() ? FALSE : TRUE;
  h->widget->setEnabled(enable != FALSE);
  if (enable)
    h->style &= ~WS_DISABLED;
  else
    h->style |= WS_DISABLED;
  SendMessage(h, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
  QWidget* w = WidgetOf(hWnd);
  return w && w->isEnabled() ? TRUE : FALSE;
}

namespace {
// A child's position is in its parent's client coordinates.
QPoint ParentClientOrigin(HWND hWnd) {
  // Only a child is offset; a top-level window's position is already on the screen. For a parent
  // with left inset 2 and top inset 20, a child placed at (10, 10) in client space sits at (12,
  // 30) in the parent widget.
  HWND parent = (GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) ? GetParent(hWnd) : nullptr;
  QMargins in = parent ? nc_detail::Insets(parent) : QMargins();
  return QPoint(in.left(), in.top());
}
// WM_WINDOWPOSCHANGED after a move or size, flagged with what did not change.
void PositionChanged(HWND hWnd, QWidget* widget, const QRect& before, UINT flags) {
  // A handler reached by an earlier step may have destroyed the window.
  if (!IsWindow(hWnd)) return;
  const QPoint origin = ParentClientOrigin(hWnd);
  if (widget->size() == before.size()) flags |= SWP_NOSIZE;
  if (widget->pos() == before.topLeft()) flags |= SWP_NOMOVE;
  // The position is turned back into parent client coordinates, so the handler sees the numbers it
  // was moved with.
  WINDOWPOS pos{hWnd,
                nullptr,
                widget->x() - origin.x(),
                widget->y() - origin.y(),
                widget->width(),
                widget->height(),
                flags};
  SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}
// A window learns a new size at once, shown or not, as the platform's
// windows do (Qt holds a hidden widget's resize event until it shows): one
// sized before it first shows lays its contents out for the size it shows
// at. A hidden MDI child's frame is sized to its sub-window by hand, as the
// sub-window's layout passes over hidden widgets. `before` is the outer
// widget's size before the change.
void SizeNow(HWND hWnd, QWidget* outer, const QSize& before) {
  QWidget* inner = WidgetOf(hWnd);
  QSize innerBefore;
  // The inner widget needs the hand sizing only when it differs from the outer one and is hidden.
  if (inner == outer || !inner || !inner->isHidden()) {
    inner = nullptr;
  } else {
    innerBefore = inner->size();
    inner->setGeometry(outer->contentsRect());
  }
  // The outer widget is handled first, then the inner one. A visible widget, one whose size did
  // not change or one without a held resize event is skipped, as Qt delivers its event itself.
  for (auto [widget, was] : {std::pair(outer, before), std::pair(inner, innerBefore)}) {
    if (!widget || widget->isVisible() || widget->size() == was ||
        !widget->testAttribute(Qt::WA_PendingResizeEvent))
      continue;
    // Cleared before sending, so Qt does not deliver the same resize a second time when the widget
    // shows.
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent event(widget->size(), was);
    QCoreApplication::sendEvent(widget, &event);
    // The resize handler may have destroyed the window; the inner widget is then not touched.
    if (!IsWindow(hWnd)) return;
  }
}
}  // namespace

// The repaint flag is not used. Negative sizes become 0, and the answer is TRUE even when a
// handler destroyed the window during the move.
BOOL MoveWindow(HWND hWnd, int x, int y, int w, int h, BOOL) {
  QWidget* widget = OuterWidget(WidgetOf(hWnd));
  if (!widget) return FALSE;
  QPoint origin = ParentClientOrigin(hWnd);
  const QRect before = widget->geometry();
  window_detail::FitFixedSize(widget, QSize(w, h));
  widget->setGeometry(x + origin.x(), y + origin.y(), std::max(w, 0), std::max(h, 0));
  SizeNow(hWnd, widget, before.size());
  if (!IsWindow(hWnd)) return TRUE;
  PositionChanged(hWnd, widget, before, 0);
  return TRUE;
}

// The insert-after window is not used and the stacking order is not changed.
BOOL SetWindowPos(HWND hWnd, HWND, int x, int y, int w, int h, UINT flags) {
  QWidget* widget = OuterWidget(WidgetOf(hWnd));
  if (!widget) return FALSE;
  const QRect before = widget->geometry();
  if (!(flags & SWP_NOMOVE)) widget->move(QPoint(x, y) + ParentClientOrigin(hWnd));
  if (!(flags & SWP_NOSIZE)) {
    window_detail::FitFixedSize(widget, QSize(w, h));
    widget->resize(std::max(w, 0), std::max(h, 0));
    SizeNow(hWnd, widget, before.size());
    if (!IsWindow(hWnd)) return TRUE;
  }
  if (flags & SWP_FRAMECHANGED) nc_detail::Recalc(hWnd);
  // Of the caller's flags only these three pass through; SWP_NOSIZE and SWP_NOMOVE come from what
  // actually changed.
  PositionChanged(hWnd, widget, before, flags & (SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED));
  if (flags & SWP_SHOWWINDOW) ShowWindow(hWnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
  return TRUE;
}

// Space for the scroll bars and the non-client insets is taken off: a widget 200 wide with a
// 17-pixel vertical bar and insets of 4 on each side gives a client width of 175. Never negative.
BOOL GetClientRect(HWND hWnd, RECT* rect) {
  QWidget* w = WidgetOf(hWnd);
  if (!w || !rect) return FALSE;
  int right = 0, bottom = 0;
  scroll_detail::ClientInset(hWnd, &right, &bottom);
  QMargins in = nc_detail::Insets(hWnd);
  *rect = RECT{0, 0, std::max(0, w->width() - right - in.left() - in.right()),
               std::max(0, w->height() - bottom - in.top() - in.bottom())};
  return TRUE;
}

// The widget's rectangle in screen coordinates, non-client insets included.
BOOL GetWindowRect(HWND hWnd, RECT* rect) {
  QWidget* w = WidgetOf(hWnd);
  if (!w || !rect) return FALSE;
  QPoint origin = w->mapToGlobal(QPoint(0, 0));
  *rect = RECT{origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height()};
  return TRUE;
}

// Screen point to client point: the insets are taken off after mapping, and ClientToScreen adds
// them back before mapping, so one undoes the other.
BOOL ScreenToClient(HWND hWnd, POINT* pt) {
  QWidget* w = WidgetOf(hWnd);
  if (!w || !pt) return FALSE;
  QPoint p = w->mapFromGlobal(QPoint(pt->x, pt->y));
  QMargins in = nc_detail::Insets(hWnd);
  *pt = POINT{p.x() - in.left(), p.y() - in.top()};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* pt) {
  QWidget* w = WidgetOf(hWnd);
  if (!w || !pt) return FALSE;
  QMargins in = nc_detail::Insets(hWnd);
  QPoint p = w->mapToGlobal(QPoint(pt->x + in.left(), pt->y + in.top()));
  *pt = POINT{p.x(), p.y()};
  return TRUE;
}

// The erase flag is not used. Right and bottom are exclusive, so {0, 0, 10, 5} updates a 10 by 5
// area.
BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL) {
  QWidget* w = WidgetOf(hWnd);
  if (!w) return FALSE;
  gdi_detail::ClearOverlay(hWnd);  // the repaint replaces what was drawn outside painting
  if (rect)
    w->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
  else
    w->update();
  return TRUE;
}

// repaint paints at once instead of scheduling an update.
BOOL UpdateWindow(HWND hWnd) {
  QWidget* w = WidgetOf(hWnd);
  if (!w) return FALSE;
  w->repaint();
  return TRUE;
}

// A null text is sent as an empty string, so a handler never receives a null pointer; any nonzero
// answer becomes TRUE.
BOOL SetWindowText(HWND hWnd, LPCSTR text) {
  return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                      : FALSE;
}

int GetWindowTextLength(HWND hWnd) {
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

int GetWindowText(HWND hWnd, LPSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // Emptied first, so a window that writes nothing leaves an empty string rather than old bytes.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                      reinterpret_cast<LPARAM>(buffer)));
}

std::string GetWindowTextString(HWND hWnd) {
  // One byte more than the length for the terminator; for a length of 5 the buffer is 6 and the
  // string is cut back to the 5 written.
  std::string text(static_cast<size_t>(GetWindowTextLength(hWnd)) + 1, '\0');
  int n = GetWindowText(hWnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(n, 0)));
  return text;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, maxCount));
}

// Answers TRUE whether or not the dialog has an item with that id.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  SendMessage(GetDlgItem(dialog, id), BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), msg, wParam, lParam);
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  HWND h = track ? Live(track->hwndTrack) : nullptr;
  if (!h) return FALSE;
  // Leave notifications are supported; hover notifications are accepted
  // and not sent, as nothing acts on them.
  if (track->dwFlags & TME_LEAVE) h->trackLeave = !(track->dwFlags & TME_CANCEL);
  return TRUE;
}

namespace {
// Holds the handle between calls and may outlive its window, so every read goes through Live.
HWND& Captured() {
  static HWND captured = nullptr;
  return captured;
}
}  // namespace

// Only a live previous holder is returned or told; a handle that is not live clears the capture.
// WM_CAPTURECHANGED is sent after the new holder is stored, so its handler sees who took it.
HWND SetCapture(HWND hWnd) {
  HWND previous = Live(Captured());
  Captured() = Live(hWnd);
  if (QWidget* w = WidgetOf(hWnd)) w->grabMouse();
  // The window losing the capture to another one is told who took it.
  if (previous && previous != Captured())
    SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Captured()));
  return previous;
}

BOOL ReleaseCapture() {
  if (QWidget* w = WidgetOf(Captured())) w->releaseMouse();
  HWND previous = Live(Captured());
  Captured() = nullptr;
  // lParam 0, as no window took the capture.
  if (previous) SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Live(Captured()); }

SHORT GetKeyState(int vk) {
  Qt::KeyboardModifiers mods = EventBridge::CurrentModifiers();
  bool down = (vk == VK_SHIFT && (mods & Qt::ShiftModifier)) ||
              (vk == VK_CONTROL && (mods & Qt::ControlModifier));
  // Only the high bit is set, which makes the SHORT negative, so callers may test "< 0" or "&
  // 0x8000"; the low toggle bit is never set.
  return down ? static_cast<SHORT>(0x8000) : 0;
}

UINT GetDoubleClickTime() { return static_cast<UINT>(QApplication::doubleClickInterval()); }

int GetSystemMetrics(int index) {
  QStyle* style = QApplication::style();
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHTHUMB:
    // The scroll bar width follows the current Qt style, with 17 used when there is none.
    case SM_CYVTHUMB: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    case SM_CYCAPTION: return 23;
    case SM_CYSMCAPTION: return 16;  // the small caption of tool windows
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;  // a sizing border
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    // Fixed numbers, not measured from any screen Qt reports; an index not listed answers 0.
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    default: return 0;
  }
}
