/*
 * Holds one floating control bar in a small tool window that draws its own border and caption as
 * its non-client area. Clicks on that area are sent on to the bar: a caption drag or edge drag
 * goes to the bar's dock context, and the close box goes to its dock site. Create makes a
 * frameless tool window and then forces a non-client recalculation, so OnNcCalcSize sets the
 * insets. RecalcLayout sizes the frame from the dock bar's fixed layout plus border and caption,
 * keeps it on screen and lays out the bars. The object deletes itself once its window is
 * destroyed, so it must be created with new.
 */
#include "platform/window/DockBar.h"

#include "platform/window/Dc.h"
#include "platform/window/FrameworkClasses.h"
#include "platform/window/NonClient.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {
// The small-caption metric sets the caption's height; CaptionRect, CloseRect, Extra, OnNcCalcSize
// and the hit test all depend on it, so they stay in step.
int CaptionHeight() { return GetSystemMetrics(SM_CYSMCAPTION); }
}  // namespace

BOOL CMiniDockFrameWnd::Create(CFrameWnd* dockSite, CPoint screenTopLeft) {
  RegisterFrameworkClasses();
  // The 100 by 60 size only lasts until RecalcLayout sizes the frame to fit its bar.
  const RECT rect{screenTopLeft.x, screenTopLeft.y, screenTopLeft.x + 100, screenTopLeft.y + 60};
  if (!CreateEx(0, "AfxFrame", "",
                WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_4THICKFRAME | MFS_MOVEFRAME, rect,
                dockSite, 0, nullptr))
    return FALSE;
  // The caption is the frame's own non-client area, not the desktop's.
  if (QWidget* w = WidgetOf(m_hWnd)) w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // The window flags were just replaced, so SWP_FRAMECHANGED sends WM_NCCALCSIZE again and the
  // border and caption insets come from OnNcCalcSize.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  return m_wndDockBar.Create(this, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT);
}

// Uses the screen under the frame's centre, or the widget's own screen when no screen is there.
// The frame is first shrunk to fit that screen's available area and then moved inside it. For
// example, on an area 1920 wide a 300-wide frame at left 1800 moves to 1620.
void CMiniDockFrameWnd::KeepOnScreen() {
  QWidget* widget = WidgetOf(m_hWnd);
  if (!widget) return;
  CRect rc;
  GetWindowRect(&rc);
  QScreen* screen = QGuiApplication::screenAt(QPoint(rc.CenterPoint().x, rc.CenterPoint().y));
  if (!screen) screen = widget->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int width = std::min<int>(rc.Width(), area.width());
  const int height = std::min<int>(rc.Height(), area.height());
  const int x = std::clamp<int>(rc.left, area.left(), area.left() + area.width() - width);
  const int y = std::clamp<int>(rc.top, area.top(), area.top() + area.height() - height);
  if (x != rc.left || y != rc.top || width != rc.Width() || height != rc.Height())
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The floating frame treats the first bar of its dock bar as its bar; it is null while the dock
// bar is empty.
CControlBar* CMiniDockFrameWnd::Bar() const {
  return m_wndDockBar.m_arrBars.empty() ? nullptr : m_wndDockBar.m_arrBars.front();
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
  // SetWindowPos and KeepOnScreen below can lead back here, and the flag stops that repeat. Done
  // clears the flag on every way out.
  if (!m_hWnd || !m_wndDockBar.m_hWnd || m_bInRecalcLayout) return;
  m_bInRecalcLayout = TRUE;
  struct Done {
    BOOL& flag;
    ~Done() { flag = FALSE; }
  } done{m_bInRecalcLayout};
  CControlBar* bar = Bar();
  if (bar) {
    SetWindowText(bar->GetWindowTextString());
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    // A floor of 40 by 10 keeps an empty or tiny layout from shrinking the frame to nothing.
    size.cx = std::max<LONG>(size.cx, 40);
    size.cy = std::max<LONG>(size.cy, 10);
    // The frame's outer size is the layout plus a border on each side and the caption height. For
    // example, a 200 by 30 layout with a 3-pixel border and a 15-pixel caption gives 206 by 51.
    SetWindowPos(nullptr, 0, 0, size.cx + 2 * kBorder, size.cy + CaptionHeight() + 2 * kBorder,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepOnScreen();
  }
  // This runs even without a bar, so the dock bar always fills the client area.
  CRect client;
  GetClientRect(&client);
  m_wndDockBar.MoveWindow(0, 0, client.Width(), client.Height());
  m_wndDockBar.LayoutBars();
}

// The size the frame adds around its client area, matching the insets OnNcCalcSize takes away.
CSize CMiniDockFrameWnd::Extra() { return CSize(2 * kBorder, 2 * kBorder + CaptionHeight()); }

// The rectangle is relative to the frame's top-left corner, not the screen, which is the form both
// the hit test and the non-client painting use.
CRect CMiniDockFrameWnd::CaptionRect() const {
  CRect rc;
  GetWindowRect(&rc);
  return CRect(kBorder, kBorder, rc.Width() - kBorder, kBorder + CaptionHeight());
}

// A square at the right end of the caption, inset 2 pixels on each side.
CRect CMiniDockFrameWnd::CloseRect() const {
  CRect caption = CaptionRect();
  return CRect(caption.right - CaptionHeight() + 2, caption.top + 2, caption.right - 2,
               caption.bottom - 2);
}

// Shrinks the proposed window rectangle to the client rectangle, by a border on each side and the
// caption at the top. This must stay in step with Extra and CaptionRect.
LRESULT CMiniDockFrameWnd::OnNcCalcSize(WPARAM, LPARAM l) {
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(l);
  RECT& r = params->rgrc[0];
  r.left += kBorder;
  r.right -= kBorder;
  r.top += kBorder + CaptionHeight();
  r.bottom -= kBorder;
  return 0;
}

LRESULT CMiniDockFrameWnd::OnNcHitTest(WPARAM, LPARAM l) {
  CRect rc;
  GetWindowRect(&rc);
  CPoint p(l);
  // lParam is a screen point; it is made relative to the frame before testing. The close box is
  // tested before the caption because it lies inside the caption.
  p = CPoint(p.x - rc.left, p.y - rc.top);
  if (CloseRect().PtInRect(p)) return HTCLOSE;
  if (CaptionRect().PtInRect(p)) return HTCAPTION;
  CRect client(kBorder, kBorder + CaptionHeight(), rc.Width() - kBorder, rc.Height() - kBorder);
  if (client.PtInRect(p)) return HTCLIENT;
  // Only bars with a dynamic layout can be sized: at the corners, and along
  // the edges too once MFS_4THICKFRAME is taken away.
  CControlBar* bar = Bar();
  // HTBORDER is returned for bars without a dynamic layout, so nothing is resized.
  if (!bar || !(bar->m_dwStyle & CBRS_SIZE_DYNAMIC)) return HTBORDER;
  // The corner zones are 12 pixels, wider than the border, so a diagonal resize is easier to grab.
  constexpr int kCorner = 12;
  const bool left = p.x < kCorner, right = p.x >= rc.Width() - kCorner;
  const bool top = p.y < kCorner, bottom = p.y >= rc.Height() - kCorner;
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  // Create sets MFS_4THICKFRAME, so by default only the corners resize.
  if (GetStyle() & MFS_4THICKFRAME) return HTBORDER;
  if (p.x < kBorder) return HTLEFT;
  if (p.x >= rc.Width() - kBorder) return HTRIGHT;
  if (p.y < kBorder) return HTTOP;
  // Whatever is left of the outside band is treated as the bottom edge.
  return HTBOTTOM;
}

LRESULT CMiniDockFrameWnd::OnNcPaint(WPARAM, LPARAM) {
  CWindowDC dc(this);
  CRect rc;
  GetWindowRect(&rc);
  // Moved to the window's own origin because the window DC draws in window coordinates.
  rc.OffsetRect(-rc.left, -rc.top);
  dc.FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  CRect caption = CaptionRect();
  dc.FillSolidRect(caption, GetSysColor(COLOR_BTNSHADOW));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  CRect text = caption;
  text.left += 3;
  // The title stops where the close box starts, so the box is never drawn over.
  text.right = CloseRect().left;
  dc.DrawText(GetWindowTextString(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  CRect close = CloseRect();
  ::DrawFrameControl(dc.GetSafeHdc(), &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  return 0;
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM hit, LPARAM l) {
  CControlBar* bar = Bar();

  if (!bar) return 0;
  if (hit == HTCLOSE) {
    if (bar->m_pDockSite) bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
  } else if (hit == HTCAPTION && bar->m_pDockContext) {
    bar->m_pDockContext->StartDrag(CPoint(l));
  } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT && bar->m_pDockContext) {
    bar->m_pDockContext->StartResize(static_cast<int>(hit), CPoint(l));
  }
  return 0;
}

LRESULT CMiniDockFrameWnd::OnNcLButtonDblClk(WPARAM hit, LPARAM) {
  CControlBar* bar = Bar();
  // A double click on the caption docks the bar again through its dock context.
  if (hit == HTCAPTION && bar && bar->m_pDockContext) bar->m_pDockContext->ToggleDocking();
  return 0;
}

// The close box hides the bar; the mini frame goes when the bar docks again.
void CMiniDockFrameWnd::OnClose() {
  // Closing only hides the bar; the frame itself stays until the bar docks again.
  if (CControlBar* bar = Bar(); bar && bar->m_pDockSite)
    bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
}

// The frame deletes itself after its window is gone, so no owner may delete it too.
void CMiniDockFrameWnd::PostNcDestroy() { delete this; }
