/*
 * Gives windows platform-style scroll bars made of QScrollBar children. AllBars maps each handle
 * to a Bars record, which BarOf creates on first need along with a BarLayout filter that
 * repositions the bars on every resize. The Set and Get functions keep the platform's SCROLLINFO
 * in the record and push it into the QScrollBar through Apply, then read the clamped position
 * back. User actions on a bar come back to the window as WM_VSCROLL or WM_HSCROLL. A record is
 * dropped when its widget is destroyed, or when its handle turns up owned by a different widget.
 */
#include "platform/window/ScrollBars.h"

#include "platform/win/NeverDestroyed.h"
#include "platform/window/DispatchGuard.h"
#include "platform/window/StandardControls.h"
#include "platform/window/WindowApi.h"

#include <QEvent>
#include <QScrollBar>
#include <QWidget>
#include <map>

namespace {
// One pair of bars per window, laid along its right and bottom edges.
struct Bars {
  const QWidget* owner = nullptr;  // tells the window from a later one given the same handle
  QObject* layout = nullptr;       // the owner's child that places the bars
  QScrollBar* vertical = nullptr;
  QScrollBar* horizontal = nullptr;
  SCROLLINFO info[2];  // SB_HORZ, SB_VERT
};

class BarLayout : public QObject {
 public:
  BarLayout(Bars* bars, QWidget* owner) : QObject(owner), bars_(bars) {}
  bool eventFilter(QObject* obj, QEvent* e) override {
    // Returning false lets the resize go on to the widget itself.
    if (e->type() == QEvent::Resize) Place(static_cast<QWidget*>(obj), *bars_);
    return false;
  }
  static void Place(QWidget* w, const Bars& b) {
    // One thickness serves both bars: the vertical bar's width if it exists, else the horizontal
    // bar's height.
    int extent = b.vertical     ? b.vertical->sizeHint().width()
                 : b.horizontal ? b.horizontal->sizeHint().height()
                                : 0;
    bool v = b.vertical && !b.vertical->isHidden(), h = b.horizontal && !b.horizontal->isHidden();
    // Where both bars show, each stops short of the other and leaves the corner empty: in a
    // 200×100 widget with extent 16, the vertical bar is 16×84 at x 184 and the horizontal one is
    // 184×16 at y 84.
    if (v) b.vertical->setGeometry(w->width() - extent, 0, extent, w->height() - (h ? extent : 0));
    if (h)
      b.horizontal->setGeometry(0, w->height() - extent, w->width() - (v ? extent : 0), extent);
  }

 private:
  Bars* bars_;
};

std::map<HWND, Bars>& AllBars() {
  static win_detail::NeverDestroyed<std::map<HWND, Bars>> bars;
  return *bars;
}

// The window's bar, made on first use.
QScrollBar* BarOf(HWND h, int which, bool create) {
  QWidget* w = WidgetOf(h);
  if (!w || (which != SB_VERT && which != SB_HORZ)) return nullptr;
  auto& all = AllBars();
  auto found = all.find(h);
  // The same handle with another widget means the handle was reused, so the stale record and its
  // filter are discarded before a new one is made.
  if (found != all.end() && found->second.owner != w) {
    delete found->second.layout;  // a destroyed window's, whose widget has not gone yet
    all.erase(found);
    found = all.end();
  }
  if (found == all.end()) {
    // GetScrollInfo and GetScrollPos use this path and get null for a window that has no bars.
    if (!create) return nullptr;
    found = all.emplace(h, Bars{}).first;
    Bars* bars = &found->second;
    bars->owner = w;
    bars->layout = new BarLayout(bars, w);  // goes with the widget
    w->installEventFilter(bars->layout);
    // The owner check keeps a newer record under a reused handle alive when the old widget is
    // destroyed.
    QObject::connect(w, &QObject::destroyed, [h, w] {
      if (auto it = AllBars().find(h); it != AllBars().end() && it->second.owner == w)
        AllBars().erase(it);
    });
  }
  Bars& b = found->second;
  QScrollBar*& bar = which == SB_VERT ? b.vertical : b.horizontal;
  if (!bar && create) {
    bar = new QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, w);
    // The bar stays empty until SetScrollInfo gives it a range.
    bar->setRange(0, 0);
    bool vertical = which == SB_VERT;
    // The position travels in the WPARAM's high word, so only its low 16 bits reach the window.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [h, vertical, bar](int action) {
      DispatchGuard::RunGuarded([&] {
        SendMessage(h, vertical ? WM_VSCROLL : WM_HSCROLL,
                    MAKEWPARAM(static_cast<WORD>(scroll_detail::ScrollCodeOf(action)),
                               static_cast<WORD>(bar->sliderPosition())),
                    0);
      });
    });
    // Releasing the thumb sends SB_THUMBPOSITION with the final position, then SB_ENDSCROLL, in
    // that order.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [h, vertical, bar] {
      DispatchGuard::RunGuarded([&] {
        SendMessage(h, vertical ? WM_VSCROLL : WM_HSCROLL,
                    MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(bar->sliderPosition())), 0);
        SendMessage(h, vertical ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, 0);
      });
    });
    bar->show();
    // Laid out at once, because no resize may follow.
    BarLayout::Place(w, b);
  }
  return bar;
}

// operator[] would create a default record, so callers run BarOf first. Index 0 is the horizontal
// bar and 1 the vertical one.
SCROLLINFO& InfoOf(HWND h, int which) { return AllBars()[h].info[which == SB_VERT ? 1 : 0]; }

// The platform's largest position is nMax - nPage + 1 (nMax with no page).
void Apply(QScrollBar* bar, const SCROLLINFO& s) {
  // With nMin 0, nMax 99 and nPage 10, top is 90, so the slider runs from 0 to 90; with nPage 0,
  // top is 99.
  int top = s.nPage ? s.nMax - static_cast<int>(s.nPage) + 1 : s.nMax;
  // A page larger than the range puts top below nMin, and the range collapses to nMin.
  bar->setRange(s.nMin, std::max(s.nMin, top));
  // A QScrollBar page step is kept at 1 or more.
  bar->setPageStep(std::max(1, static_cast<int>(s.nPage)));
  bar->setValue(s.nPos);
}
}  // namespace

int SetScrollInfo(HWND h, int which, const SCROLLINFO* info, BOOL) {
  // A null `info` returns 0 without making a bar.
  QScrollBar* bar = info ? BarOf(h, which, true) : nullptr;
  if (!bar) return 0;
  SCROLLINFO& s = InfoOf(h, which);
  // Only the fields that fMask selects change; the others keep their stored values.
  if (info->fMask & SIF_RANGE) s.nMin = info->nMin, s.nMax = info->nMax;
  if (info->fMask & SIF_PAGE) s.nPage = info->nPage;
  if (info->fMask & SIF_POS) s.nPos = info->nPos;
  Apply(bar, s);
  s.nPos = bar->value();  // clamped as the platform clamps it
  return s.nPos;
}

BOOL GetScrollInfo(HWND h, int which, SCROLLINFO* info) {
  QScrollBar* bar = info ? BarOf(h, which, false) : nullptr;
  if (!bar) return FALSE;
  const SCROLLINFO& s = InfoOf(h, which);
  if (info->fMask & SIF_RANGE) info->nMin = s.nMin, info->nMax = s.nMax;
  if (info->fMask & SIF_PAGE) info->nPage = s.nPage;
  if (info->fMask & SIF_POS) info->nPos = bar->value();
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = bar->sliderPosition();
  return TRUE;
}

// The previous position is read before the change and is 0 when no bar exists yet; only nPos of
// `info` is read, as fMask asks.
int SetScrollPos(HWND h, int which, int pos, BOOL redraw) {
  int previous = GetScrollPos(h, which);
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = pos;
  SetScrollInfo(h, which, &info, redraw);
  return previous;
}

int GetScrollPos(HWND h, int which) {
  QScrollBar* bar = BarOf(h, which, false);
  return bar ? bar->value() : 0;
}

BOOL SetScrollRange(HWND h, int which, int minimum, int maximum, BOOL redraw) {
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = minimum;
  info.nMax = maximum;
  return SetScrollInfo(h, which, &info, redraw) >= 0;
}

BOOL ShowScrollBar(HWND h, int which, BOOL show) {
  QScrollBar* bar = BarOf(h, which, show != FALSE);
  // Hiding a bar that does not exist counts as success, while a show that cannot make a bar
  // returns FALSE.
  if (!bar) return !show;
  bar->setVisible(show != FALSE);
  // Laid out again because each bar's length depends on whether the other one shows.
  BarLayout::Place(WidgetOf(h), AllBars()[h]);
  return TRUE;
}

BOOL ScrollWindow(HWND h, int dx, int dy, const RECT*, const RECT*) {
  QWidget* w = WidgetOf(h);
  if (!w) return FALSE;
  w->update();  // the next paint draws the moved content
  (void)dx, (void)dy;
  return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  // Only SPI_GETWHEELSCROLLLINES is answered, with a fixed 3 lines per wheel notch; any other
  // action or a null `value` returns FALSE.
  if (action != SPI_GETWHEELSCROLLLINES || !value) return FALSE;
  *static_cast<UINT*>(value) = 3;
  return TRUE;
}

namespace scroll_detail {
// SliderNoAction and any unlisted action map to SB_ENDSCROLL.
UINT ScrollCodeOf(int sliderAction) {
  switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
  }
}

// Zeros when the window has no bars; otherwise the thickness each visible bar takes from the right
// and bottom.
void ClientInset(HWND h, int* right, int* bottom) {
  *right = *bottom = 0;
  auto found = AllBars().find(h);
  // Bars of an earlier window given the same handle, whose widget has not
  // gone yet, take nothing from this one.
  if (found == AllBars().end() || found->second.owner != WidgetOf(h)) return;
  const Bars& b = found->second;
  if (b.vertical && !b.vertical->isHidden()) *right = b.vertical->sizeHint().width();
  if (b.horizontal && !b.horizontal->isHidden()) *bottom = b.horizontal->sizeHint().height();
}
}  // namespace scroll_detail
