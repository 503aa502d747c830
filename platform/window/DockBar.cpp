/*
 * Places control bars in dock bars along a frame's sides and moves bars between dock bars and
 * floating mini frames. A CDockBar lists its bars in m_arrBars and each bar points back through
 * m_pDockBar; DockControlBar and RemoveControlBar keep both sides matched, and Reparent moves the
 * bar's window record and widget under the dock bar. The frame makes one dock bar per allowed side
 * in EnableDocking, picks one in DockBarFor, and after DockInDockBar or FloatControlBar moves a
 * bar it recalculates layout. The dock bar's and frame's destructors clear the back pointers of
 * bars that outlive them.
 */
#include "platform/window/DockBar.h"

#include "platform/window/FrameworkClasses.h"
#include "platform/window/WindowRecord.h"

#include <QApplication>

#include <algorithm>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

namespace dock_detail {
void Reparent(HWND child, HWND parent) {
  HWND c = window_detail::Live(child);
  HWND p = window_detail::Live(parent);
  // Nothing happens for dead handles, windows without widgets, or a child already under this
  // parent.
  if (!c || !p || c->parent == p || !c->widget || !p->widget) return;
  // The window record tree and the widget tree are changed together so they stay in step.
  if (c->parent) std::erase(c->parent->children, c);
  c->parent = p;
  p->children.push_back(c);
  QWidget* outer = OuterWidget(c->widget.data());
  outer->setParent(p->widget.data());
  // Qt hides a widget when its parent changes, so a visible window is shown again.
  if (c->style & WS_VISIBLE) outer->show();
}
}  // namespace dock_detail

namespace {
using dock_detail::Reparent;

// Top and bottom bars lie horizontally; left, right or no side counts as vertical.
bool Horizontal(DWORD style) { return (style & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

CSize BarSize(CControlBar* bar, bool horizontal) {
  // Dynamic bars give their size stretched along the dock, fixed bars their fixed layout.
  return (bar->m_dwStyle & CBRS_SIZE_DYNAMIC)
             ? bar->CalcDynamicLayout(
                   -1, (horizontal ? LM_HORZ | LM_HORZDOCK : DWORD{LM_VERTDOCK}) | LM_STRETCH)
             : bar->CalcFixedLayout(TRUE, horizontal);
}
}  // namespace

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id) {
  RegisterFrameworkClasses();
  // Only the alignment bits are kept, which DockBarFor and DockControlBar compare.
  m_dwStyle = style & CBRS_ALIGN_ANY;
  if (!CWnd::CreateEx(0, "AfxControlBar", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                      RECT{0, 0, 0, 0}, parent, id))
    return FALSE;
  if (!m_bFloating) AttachToFrame(parent);
  return TRUE;
}

CDockBar::~CDockBar() {
  for (CControlBar* bar : m_arrBars)
    if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  // Docked, the thickness is the sum over visible bars and the length 32767 asks for the whole
  // side: bars 28 and 26 high give CSize(32767, 54).
  int thickness = 0;
  CSize floating;
  for (CControlBar* bar : m_arrBars) {
    if (!bar->IsVisible()) continue;
    if (m_bFloating) {
      floating = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
      // A fixed-size bar's horizontal fixed layout replaces the dynamic size; floating, the last
      // visible bar decides.
      if (!(bar->m_dwStyle & CBRS_SIZE_DYNAMIC)) floating = bar->CalcFixedLayout(FALSE, TRUE);
      continue;
    }
    CSize size = BarSize(bar, horizontal);
    thickness += horizontal ? size.cy : size.cx;
  }
  if (m_bFloating) return floating;
  return horizontal ? CSize(32767, thickness) : CSize(thickness, 32767);
}

void CDockBar::LayoutBars() {
  CRect rc;
  GetClientRect(&rc);
  const bool horizontal = Horizontal(m_dwStyle);
  int offset = 0;
  // Visible bars are stacked from offset 0, each spanning the dock bar's full client length.
  for (CControlBar* bar : m_arrBars) {
    if (!bar->IsVisible() || !bar->m_hWnd) continue;
    if (m_bFloating) {
      bar->MoveWindow(0, 0, rc.Width(), rc.Height());
      continue;
    }
    CSize size = BarSize(bar, horizontal);
    if (horizontal) {
      bar->MoveWindow(0, offset, rc.Width(), size.cy);
      offset += size.cy;
    } else {
      bar->MoveWindow(offset, 0, size.cx, rc.Height());
      offset += size.cx;
    }
  }
}

void CDockBar::DockControlBar(CControlBar* bar) {
  // A bar leaves its old dock bar first, so it is never listed in two.
  if (bar->m_pDockBar && bar->m_pDockBar != this) bar->m_pDockBar->RemoveControlBar(bar);
  if (std::find(m_arrBars.begin(), m_arrBars.end(), bar) == m_arrBars.end())
    m_arrBars.push_back(bar);
  // The bar takes the side of the dock bar it sits in.
  // Floating, it lies the long way (the mini frame's dock bar is a top one).
  DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
  // Example: a bar with CBRS_ALIGN_LEFT and CBRS_FLOATING docked in the bottom dock bar ends with
  // CBRS_ALIGN_BOTTOM only.
  bar->m_dwStyle = (bar->m_dwStyle & ~(DWORD{CBRS_ALIGN_ANY} | CBRS_FLOATING)) | side |
                   (m_bFloating ? DWORD{CBRS_FLOATING} : 0);
  bar->m_pDockBar = this;
  Reparent(bar->m_hWnd, m_hWnd);
}

void CDockBar::RemoveControlBar(CControlBar* bar) {
  std::erase(m_arrBars, bar);
  if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
}

// The frame's side of docking.

CFrameWnd::CFrameWnd() = default;
// Bars that outlive the frame forget it.
CFrameWnd::~CFrameWnd() {
  for (CControlBar* bar : m_bars) bar->m_pDockSite = nullptr;
  m_bars.clear();
}

void CFrameWnd::EnableDocking(DWORD dockStyle) {
  m_dwDockStyle = dockStyle;
  // Top and bottom first, so they span the frame's width and the side bars sit between.
  static constexpr struct {
    DWORD side;
    UINT id;
  } kSides[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
  for (const auto& s : kSides) {
    // Existing sides are skipped, so a second call adds only new ones.
    if (!(dockStyle & s.side) || GetControlBar(s.id)) continue;
    auto dock = std::make_unique<CDockBar>();
    if (dock->Create(this, s.side, s.id)) m_dockBars.push_back(std::move(dock));
  }
}

CDockBar* CFrameWnd::DockBarFor(DWORD barDockStyle, DWORD preferred) const {
  DWORD sides = barDockStyle & m_dwDockStyle;
  // Example: a bar allowing left and right with top preferred, in a frame allowing all, falls back
  // to left and right, and left comes first.
  if (!(sides & preferred)) preferred = sides;
  for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
    if (!(preferred & side)) continue;
    for (const auto& dock : m_dockBars)
      if ((dock->m_dwStyle & CBRS_ALIGN_ANY) == side) return dock.get();
  }
  return nullptr;
}

void CFrameWnd::DockInDockBar(CControlBar* bar, UINT dockBarId) {
  CDockBar* dock = dockBarId ? dynamic_cast<CDockBar*>(GetControlBar(dockBarId))
                             : DockBarFor(bar->m_dwDockStyle, bar->m_dwStyle & CBRS_ALIGN_ANY);
  // A side the bar does not allow leaves it where it is.
  if (!dock || !(dock->m_dwStyle & bar->m_dwDockStyle & CBRS_ALIGN_ANY)) return;
  // Read before DockControlBar replaces m_pDockBar, which still leads to the mini frame.
  CWnd* oldFrame = bar->IsFloating() ? bar->m_pDockBar->GetParent() : nullptr;
  bar->m_pDockSite = this;
  dock->DockControlBar(bar);
  // Recorded so the bar can return to this dock bar and position later.
  if (bar->m_pDockContext) bar->m_pDockContext->m_uMRUDockID = dock->GetDlgCtrlID();
  if (oldFrame) {
    if (bar->m_pDockContext) {
      CRect rc;
      oldFrame->GetWindowRect(&rc);
      bar->m_pDockContext->m_ptMRUFloatPos = rc.TopLeft();
    }
    // Not at once: the move may come from the mini frame's own handler.
    oldFrame->ShowWindow(SW_HIDE);
    QMetaObject::invokeMethod(
        qApp,
        [h = oldFrame->m_hWnd] {
          if (::IsWindow(h)) ::DestroyWindow(h);
        },
        Qt::QueuedConnection);
  }
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD) {
  if (!bar) return;
  if (bar->IsFloating()) {
    // Already floating: the mini frame moves.
    if (auto* frame = dynamic_cast<CMiniDockFrameWnd*>(bar->m_pDockBar->GetParent())) {
      frame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      frame->KeepOnScreen();
    }
    return;
  }
  auto* mini = new CMiniDockFrameWnd;  // deletes itself when its window goes
  if (!mini->Create(this, point)) return;
  bar->m_pDockSite = this;
  // The new mini frame's own dock bar takes the bar, marking it floating.
  mini->m_wndDockBar.DockControlBar(bar);
  bar->m_pDockSite = this;
  mini->RecalcLayout();
  mini->ShowWindow(SW_SHOW);
  RecalcLayout();
}
