/*
 * Implements docking control bars and three kinds of bar: a toolbar of Qt tool buttons, a status
 * bar of panes over the status control, and a dialog bar built from a dialog template. Each bar
 * finds its frame in AttachToFrame, which registers it and recalculates the frame's layout; the
 * destructor unregisters it from its dock bar and frame. Commands and notifications a bar does not
 * handle go on to the frame, or to the parent when no frame was found. Toolbar clicks send
 * WM_COMMAND to that owner. A per-button event filter asks the owner for tooltip text and hover
 * prompts, and OnUpdateCmdUI sets each button's enabled and checked state through CCmdUI.
 */
#include "platform/window/ControlBar.h"

#include "platform/window/Dc.h"
#include "platform/window/DockBar.h"
#include "platform/window/NonClient.h"

#include "platform/window/DispatchGuard.h"
#include "platform/window/Dialogs.h"
#include "platform/window/FrameworkClasses.h"
#include "platform/window/Resources.h"

#include <QHelpEvent>

#include <algorithm>
#include <QToolButton>
#include <QToolTip>
#include <QIcon>
#include <QPixmap>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_NCPAINT, OnNcPaintDefault)
END_MESSAGE_MAP()
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

// The LM_STRETCH and LM_HORZ bits of the mode become CalcFixedLayout's stretch and horizontal
// arguments, so a bar overrides only the fixed layout.
CSize CControlBar::CalcDynamicLayout(int, DWORD mode) {
  return CalcFixedLayout(mode & LM_STRETCH, mode & LM_HORZ);
}

CControlBar::CControlBar() = default;
// A bar that goes first leaves its dock bar and frame without a dangling entry.
CControlBar::~CControlBar() {
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

// Any side bit creates a dock context, and a repeated call keeps the existing one. A style with no
// side drops the context, which turns off the drag and double-click handling below.
void CControlBar::EnableDocking(DWORD style) {
  m_dwDockStyle = style;
  if (style & CBRS_ALIGN_ANY) {
    if (!m_pDockContext) m_pDockContext = std::make_unique<CDockContext>(this);
  } else {
    m_pDockContext.reset();
  }
}

BOOL CControlBar::IsFloating() const { return m_pDockBar && m_pDockBar->m_bFloating; }

// Only a docked bar with a dock context starts a drag, from the press point in screen coordinates.
// While a drag is already running, the press goes to CWnd.
void CControlBar::OnLButtonDown(UINT flags, CPoint point) {
  if (m_pDockContext && m_pDockBar && !m_pDockContext->Dragging()) {
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
    return;
  }
  CWnd::OnLButtonDown(flags, point);
}

void CControlBar::OnLButtonDblClk(UINT flags, CPoint point) {
  if (m_pDockContext && m_pDockBar) {
    m_pDockContext->ToggleDocking();
    return;
  }
  CWnd::OnLButtonDblClk(flags, point);
}

// Paints only the border strips around the client area. The window rect is moved to the origin, so
// (100,50)-(300,80) becomes (0,0)-(200,30), and the four inset-wide strips are filled with the
// button-face colour.
void CControlBar::EraseNonClient() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  QMargins in = nc_detail::Insets(m_hWnd);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dc.FillSolidRect(0, 0, window.Width(), in.top(), face);
  dc.FillSolidRect(0, window.Height() - in.bottom(), window.Width(), in.bottom(), face);
  dc.FillSolidRect(0, 0, in.left(), window.Height(), face);
  dc.FillSolidRect(window.Width() - in.right(), 0, in.right(), window.Height(), face);
}

LRESULT CControlBar::OnNcPaintDefault(WPARAM, LPARAM) {
  EraseNonClient();
  return 0;
}

// A parent that is not a CFrameWnd leaves m_pDockSite null: no frame lays the bar out, and
// unhandled commands go to GetParent instead.
void CControlBar::AttachToFrame(CWnd* parent) {
  m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
  if (m_pDockSite) {
    m_pDockSite->AddControlBar(this);
    m_pDockSite->RecalcLayout();
  }
}

// A bar's commands and notifications go to its frame when it does not take them.
BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Reports the command as taken only when the owner's WM_COMMAND answer is 0.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  CWnd* owner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetParent();
  return owner && owner->SendMessage(WM_COMMAND, wParam, lParam) == 0;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Once an owner exists, the notification always counts as taken, and the owner's answer becomes
  // the result.
  if (CWnd::OnNotify(wParam, lParam, result)) return TRUE;
  CWnd* owner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetParent();
  if (!owner) return FALSE;
  *result = owner->SendMessage(WM_NOTIFY, wParam, lParam);
  return TRUE;
}

// Toolbar: one QToolButton per command; a click sends the command to the frame.

struct CToolBar::Button {
  UINT id;
  QToolButton* widget;
};

namespace {
// A toolbar button's tooltip comes from its frame (TTN_NEEDTEXT); hovering
// shows its prompt in the frame's message pane.
class ButtonWatcher : public QObject {
 public:
  // Keeps the bar's HWND rather than a pointer and looks the object up on each event.
  ButtonWatcher(HWND bar, UINT id, QObject* parent) : QObject(parent), barWindow_(bar), id_(id) {}
  bool eventFilter(QObject* obj, QEvent* e) override {
    // The bar object may be gone while Qt still delivers to its buttons.
    auto* bar_ = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(barWindow_));
    if (!bar_) return false;
    CWnd* owner = bar_->m_pDockSite ? static_cast<CWnd*>(bar_->m_pDockSite) : bar_->GetParent();
    if (!owner) return false;
    switch (e->type()) {
      case QEvent::ToolTip: {
        // Without CBRS_TOOLTIPS the event is consumed, so no tooltip shows, not even one set with
        // SetButtonToolTip.
        if (!(bar_->m_dwStyle & CBRS_TOOLTIPS)) return true;
        TOOLTIPTEXTA tip;
        tip.hdr.hwndFrom = bar_->m_hWnd;
        tip.hdr.idFrom = id_;
        tip.hdr.code = TTN_NEEDTEXTA;
        // The frame fills in the tip during this send; the text pointer takes precedence over the
        // inline buffer.
        DispatchGuard::RunGuarded(
            [&] { owner->SendMessage(WM_NOTIFY, id_, reinterpret_cast<LPARAM>(&tip)); });
        QString text = QString::fromUtf8(tip.lpszText ? tip.lpszText : tip.szText);
        if (!text.isEmpty())
          QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text,
                             static_cast<QWidget*>(obj));
        return true;
      }
      case QEvent::Enter:
      case QEvent::Leave:
        if (bar_->m_dwStyle & CBRS_FLYBY) {
          // Entering a button shows its command's prompt, and leaving restores the idle message.
          // Returning false lets the button still react to the hover.
          WPARAM id = e->type() == QEvent::Enter ? id_ : AFX_IDS_IDLEMESSAGE;
          DispatchGuard::RunGuarded([&] { owner->SendMessage(WM_SETMESSAGESTRING, id, 0); });
        }
        return false;
      default: return false;
    }
  }

 private:
  HWND barWindow_;
  UINT id_;
};
}  // namespace

CToolBar::~CToolBar() {
  // Only the Button records are freed here; their widgets are children of the bar's widget.
  for (Button* b : m_buttons) delete b;  // the button widgets go with the bar's window
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  return CreateEx(parent, 0, style, CRect(), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect, UINT id) {
  RegisterFrameworkClasses();
  // Keeps only the alignment, tooltip, fly-by, gripper and dynamic-size bits as bar style, and a
  // bar given no side docks at the top. The high 16 bits of the style go to the window itself.
  m_dwStyle =
      style & (CBRS_ALIGN_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC);
  if (!(m_dwStyle & CBRS_ALIGN_ANY)) m_dwStyle |= CBRS_TOP;
  if (!CWnd::CreateEx(0, "AfxControlBar", "", (style & 0xFFFF0000) | WS_CHILD, RECT{0, 0, 0, 0},
                      parent, id))
    return FALSE;
  AttachToFrame(parent);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id) {
  const ToolbarTemplate* tmpl = resources::Toolbar(id);
  if (!tmpl) return FALSE;
  // The default size is the button size plus 7 each way, so 16x15 images give 23x22.
  m_sizeDefault = CSize(tmpl->buttonWidth + 7, tmpl->buttonHeight + 7);
  if (!SetButtons(tmpl->buttons.data(), static_cast<int>(tmpl->buttons.size()))) return FALSE;
  QImage strip = resources::Bitmap(id);
  int image = 0;
  // The strip index counts only real buttons, so separators use no image. A missing bitmap leaves
  // icons empty but still sets their size.
  for (Button* b : m_buttons) {
    if (b->id == 0) continue;
    if (!strip.isNull())
      b->widget->setIcon(QIcon(QPixmap::fromImage(
          strip.copy(image * tmpl->buttonWidth, 0, tmpl->buttonWidth, tmpl->buttonHeight))));
    b->widget->setIconSize(QSize(tmpl->buttonWidth, tmpl->buttonHeight));
    ++image;
  }
  return TRUE;
}

// Rebuilds every button and fails only while the bar has no widget, that is, before Create.
BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  QWidget* bar = WidgetOf(m_hWnd);
  if (!bar) return FALSE;
  for (Button* b : m_buttons) {
    delete b->widget;
    delete b;
  }
  m_buttons.clear();
  if (m_sizeDefault.cy == 0) m_sizeDefault = CSize(23, 22);
  int x = 2;
  for (int i = 0; i < count; ++i) {
    auto* b = new Button{ids[i], nullptr};
    if (ids[i] == 0) {
      x += 8;  // a separator is a gap
    } else {
      b->widget = new QToolButton(bar);
      b->widget->setAutoRaise(true);
      // Both the width and the height of a button come from the default height: at 22 a button is
      // 21x18, the next one starts 21 further right, and a separator adds 8.
      b->widget->setGeometry(x, 2, m_sizeDefault.cy - 1, m_sizeDefault.cy - 4);
      b->widget->show();
      UINT id = ids[i];
      QObject::connect(b->widget, &QToolButton::clicked, [this, id] { PressButton(id); });
      // The watcher is parented to its button, so it is destroyed with it.
      b->widget->installEventFilter(new ButtonWatcher(m_hWnd, id, b->widget));
      x += m_sizeDefault.cy - 1;
    }
    m_buttons.push_back(b);
  }
  return TRUE;
}

UINT CToolBar::GetItemID(int index) const {
  // An index out of range gives 0, the same id a separator has.
  return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)]->id : 0;
}

int CToolBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->id == id) return static_cast<int>(i);
  return -1;
}

BOOL CToolBar::IsButtonEnabled(UINT id) const {
  int i = CommandToIndex(id);
  // Separators have no widget, so they are never enabled or checked.
  return i >= 0 && m_buttons[static_cast<size_t>(i)]->widget &&
         m_buttons[static_cast<size_t>(i)]->widget->isEnabled();
}

BOOL CToolBar::IsButtonChecked(UINT id) const {
  int i = CommandToIndex(id);
  return i >= 0 && m_buttons[static_cast<size_t>(i)]->widget &&
         m_buttons[static_cast<size_t>(i)]->widget->isChecked();
}

void CToolBar::SetButtonToolTip(UINT id, LPCSTR text) {
  int i = CommandToIndex(id);
  if (i >= 0 && m_buttons[static_cast<size_t>(i)]->widget)
    m_buttons[static_cast<size_t>(i)]->widget->setToolTip(QString::fromUtf8(text ? text : ""));
}

void CToolBar::PressButton(UINT id) {
  CWnd* owner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetParent();
  // A click on a disabled button sends nothing. The id goes in the low word of wParam with a
  // notification code of 0.
  if (owner && IsButtonEnabled(id))
    DispatchGuard::RunGuarded(
        [&] { owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); });
}

// Stretched it spans its side; otherwise (floating) it is as long as its buttons.
CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  // 32767 stands for the full length of the side. Unstretched, with a height of 22, three buttons
  // and one separator give 4 + 3*21 + 8 = 75.
  int length = 32767;
  if (!stretch) {
    length = 4;
    for (Button* b : m_buttons) length += b->widget ? m_sizeDefault.cy - 1 : 8;
  }
  return horizontal ? CSize(length, m_sizeDefault.cy) : CSize(m_sizeDefault.cy, length);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  // One CCmdUI is reused for every button. The enable and check callbacks reach the current widget
  // through m_pButton, and the first check makes the button checkable.
  CCmdUI state;
  state.m_pOther = this;
  state.m_pfnEnable = [](CCmdUI* ui, BOOL on) {
    static_cast<Button*>(ui->m_pButton)->widget->setEnabled(on);
  };
  state.m_pfnCheck = [](CCmdUI* ui, int check) {
    QToolButton* w = static_cast<Button*>(ui->m_pButton)->widget;
    w->setCheckable(true);
    w->setChecked(check != 0);
  };
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (!m_buttons[i]->widget) continue;
    state.m_nID = m_buttons[i]->id;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_pButton = m_buttons[i];
    state.DoUpdate(target, disableIfNoHandler);
  }
}

// Status bar: panes over the platform's status control.

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  // A status bar given no side docks at the bottom; it is 22 tall, and its default width spans the
  // side.
  m_dwStyle = (style & CBRS_ALIGN_ANY) ? (style & CBRS_ALIGN_ANY) : DWORD{CBRS_BOTTOM};
  // A size grip only when the frame has a sizing border now.
  const DWORD grip = parent && (parent->GetStyle() & WS_THICKFRAME) ? DWORD{SBARS_SIZEGRIP} : 0;
  if (!CWnd::CreateEx(0, "msctls_statusbar32", "", (style & 0xFFFF0000) | WS_CHILD | grip,
                      RECT{0, 0, 0, 22}, parent, id))
    return FALSE;
  m_sizeDefault = CSize(32767, 22);
  AttachToFrame(parent);
  return TRUE;
}

// Every pane starts with empty text; the first pane has width -1 and each other pane has width 80.
// Null ids give every pane id 0.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  for (int i = 0; i < count; ++i) {
    // Indicator panes show their text only while their key is locked,
    // which this desktop does not report: they stay empty.
    m_panes.push_back(AFX_STATUSPANE{ids ? ids[i] : 0, CString(), i == 0 ? -1 : 80});
  }
  ApplyParts();
  return TRUE;
}

void CStatusBar::ApplyParts() {
  CRect rc;
  GetClientRect(&rc);
  // Before the window has a size, a width of 800 is assumed.
  int width = rc.Width() > 0 ? rc.Width() : 800;
  std::vector<int> rights(m_panes.size());
  // The first pane takes the room the others leave, but never less than its
  // own width: on a narrow frame the panes on the right are cut, not the
  // prompt it shows.
  int others = 0;
  for (size_t i = 1; i < m_panes.size(); ++i) others += m_panes[i].width + 2;
  // With a width of 800 and two other panes of 80, others is 164, so the right edges are 636, 718
  // and 800, and the last edge becomes -1.
  int right = m_panes.empty() ? width : std::max(width - others, m_panes[0].width);
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (i > 0) right += m_panes[i].width + 2;
    rights[i] = right;
  }
  // An edge of -1 runs the last pane to the right side of the control.
  if (!rights.empty()) rights.back() = -1;
  SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
  // Text is sent again because setting the parts re-lays out the panes.
  for (size_t i = 0; i < m_panes.size(); ++i)
    SendMessage(SB_SETTEXT, i, reinterpret_cast<LPARAM>(m_panes[i].text.GetString()));
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL) {
  // The text is stored so that ApplyParts can send it again after the widths change.
  if (index < 0 || index >= static_cast<int>(m_panes.size())) return FALSE;
  m_panes[static_cast<size_t>(index)].text = text ? text : "";
  return SendMessage(SB_SETTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

CString CStatusBar::GetPaneText(int index) const {
  LRESULT length = SendMessage(SB_GETTEXTLENGTH, static_cast<WPARAM>(index));
  // One extra byte holds the terminator; a negative length counts as zero.
  std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  SendMessage(SB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.c_str());
}

// The style argument is ignored; a change of width re-lays out every pane.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT, int width) {
  if (index < 0 || index >= static_cast<int>(m_panes.size())) return;
  m_panes[static_cast<size_t>(index)].id = id;
  m_panes[static_cast<size_t>(index)].width = width;
  ApplyParts();
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == id) return static_cast<int>(i);
  return -1;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

// Dialog bar: a child dialog from a template, docked at a side of its frame.

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  const DialogTemplate* found = resources::Dialog(templateId);
  if (!found || !parent) return FALSE;
  // Works on a copy so the resource template stays as it was. Popup, caption and frame bits give
  // way to a child control style.
  DialogTemplate tmpl = *found;
  tmpl.style =
      (tmpl.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD | DS_CONTROL;
  m_dwStyle =
      style & (CBRS_ALIGN_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC);
  // The callback attaches this object to the dialog window that the template creates.
  HWND bar = CreateDialogFromTemplate(tmpl, parent->m_hWnd, nullptr, 0,
                                      [this](HWND h) { SubclassWindow(h); });
  if (!bar) return FALSE;
  ::SetWindowLongPtr(bar, GWLP_ID, static_cast<LONG_PTR>(id));
  CRect rc;
  GetClientRect(&rc);
  // The default size is the created dialog's client size.
  m_sizeDefault = rc.Size();
  ShowWindow(SW_SHOW);  // bars show unless hidden with ShowControlBar
  AttachToFrame(parent);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  // When stretched, the bar spans its side (32767) and keeps the template's depth across it.
  if (!stretch) return m_sizeDefault;  // floating: the template's size
  return horizontal ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}
