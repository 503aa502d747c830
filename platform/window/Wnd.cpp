/*
 * Attaches CWnd objects to windows and drives their messages. Attach records the object in the
 * window's record; SubclassWindow also swaps in FrameworkProc, which pushes each message on a
 * shared stack, runs WindowProc under a HandlerScope, and at WM_NCDESTROY detaches, hands the
 * message to the replaced procedure and ends the object. WindowProc goes through OnWndMsg: control
 * notifications are first offered to the sending control's reflected handlers, then to the map,
 * and anything unhandled goes to the replaced or default procedure. CreateEx attaches its object
 * through a CBT hook before CreateWindowEx returns. Windows without an object get temporary
 * wrappers from FromHandle, and a pre-translate filter offers queued messages to
 * PreTranslateMessage up the child chain.
 */
#include "platform/window/Wnd.h"

#include "platform/afx/Exception.h"
#include "platform/win/NeverDestroyed.h"
#include "platform/window/CmdUI.h"
#include "platform/window/Cursors.h"
#include "platform/window/DataExchange.h"
#include "platform/window/DispatchGuard.h"
#include "platform/window/EventBridge.h"
#include "platform/window/HandlerScope.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowRecord.h"

#include <map>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {
// Messages being handled, innermost last; a nested send pushes on top, so AfxGetCurrentMessage
// answers the newest.
std::vector<MSG>& MessageStack() {
  static win_detail::NeverDestroyed<std::vector<MSG>> stack;
  return *stack;
}

// Wrappers handed out by FromHandle for windows without a permanent object, one per handle, owned
// here; erased when Attach takes the handle or a later FromHandle finds the window gone.
std::map<HWND, std::unique_ptr<CWnd>>& Temporaries() {
  static win_detail::NeverDestroyed<std::map<HWND, std::unique_ptr<CWnd>>> temps;
  return *temps;
}

// The window whose control notifications are dropped (CNotifyLockout).
HWND& LockedOut() {
  // One window at a time; CNotifyLockout saves the previous value and puts it back, so nested
  // lockouts unwind in order.
  static HWND window = nullptr;
  return window;
}

// The object CreateEx is creating on this thread; the hook takes it at the first window created
// after it is set, so windows created later by the same creation are not attached to it.
thread_local CWnd* g_creating = nullptr;
HHOOK g_createHook = nullptr;

// On the first window creation after g_creating is set, clears it and subclasses that window;
// every hook code is passed on down the chain.
LRESULT AttachOnCreate(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND && g_creating) {
    CWnd* wnd = std::exchange(g_creating, nullptr);
    wnd->SubclassWindow(reinterpret_cast<HWND>(w));
  }
  return CallNextHookEx(g_createHook, code, w, l);
}

const bool installed = [] {
  EventBridge::AddPreTranslateFilter(
      [](MSG& msg) {
        // PreTranslateMessage of the window and its parents, innermost first.
        for (HWND h = msg.hwnd; h; h = ::GetParent(h)) {
          // A window whose object answers TRUE consumes the message; windows without a permanent
          // object are passed over.
          if (CWnd* wnd = CWnd::FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(&msg))
            return true;
          // Stops at the first window without WS_CHILD, so a top-level window never hands messages
          // on to its owner.
          if (!(::GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) break;
        }
        return false;
      },
      true);
  return true;
}();
}  // namespace

// Null when no message is being handled through FrameworkProc.
const MSG* AfxGetCurrentMessage() {
  return MessageStack().empty() ? nullptr : &MessageStack().back();
}

CWnd::~CWnd() {
  // Forgotten before its window goes: an end that waited for a handler must
  // not come to an object already being destroyed.
  window_detail::ForgetObject(this);
  // Only the window's permanent object destroys it; a temporary or detached object, or one whose
  // window is already gone, leaves the window alone.
  if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(m_hWnd);
}

// Null for a dead handle or a window with no attached object; temporaries are never answered here.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  HWND h = window_detail::Live(hWnd);
  return h ? static_cast<CWnd*>(h->framework) : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  (void)installed;
  // A dead handle gets no wrapper, not even a fresh one.
  if (!window_detail::Live(hWnd)) return nullptr;
  if (CWnd* wnd = FromHandlePermanent(hWnd)) return wnd;
  auto& temps = Temporaries();
  // Each call first drops wrappers whose windows are gone, so the map holds only wrappers of
  // windows alive at the sweep.
  for (auto it = temps.begin(); it != temps.end();)  // wrappers of windows that died
    it = ::IsWindow(it->first) ? std::next(it) : temps.erase(it);
  // operator[] inserts an empty slot on first use; the wrapper made then lasts until its window
  // dies or Attach takes the handle.
  auto& slot = temps[hWnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hWnd;
  }
  return slot.get();
}

// Fails for a dead handle or a window that already has an object; on success the handle's
// temporary wrapper is freed, so no pointer FromHandle gave out for it may be used afterwards.
BOOL CWnd::Attach(HWND hWnd) {
  HWND h = window_detail::Live(hWnd);
  if (!h || h->framework) return FALSE;
  m_hWnd = hWnd;
  h->framework = this;
  Temporaries().erase(hWnd);
  window_detail::KeepWindowObject(this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = std::exchange(m_hWnd, nullptr);
  // The record's link is cleared only if it still points here, so a stale object cannot cut
  // another object's attachment; null is answered when nothing was attached.
  if (HWND h = window_detail::Live(hWnd); h && h->framework == this) h->framework = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  // Runs after Attach but before the procedure swap, so it sees m_hWnd while no message has yet
  // gone through FrameworkProc.
  PreSubclassWindow();
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameworkProc)));
  // A window that already had FrameworkProc keeps no super procedure, so DefWindowProc falls to
  // the platform default instead of calling FrameworkProc again.
  if (m_pfnSuper == FrameworkProc) m_pfnSuper = nullptr;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  // FALSE when parent is null, no child has the id, or the child already has an object.
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
  // The replaced procedure is restored before detaching, so the window's messages stop reaching
  // FrameworkProc.
  if (m_pfnSuper) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* context) {
  // Always adds WS_CHILD and no extended style.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  CREATESTRUCT cs;
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  // Corners become position and size, e.g. {10, 20, 110, 70} gives x 10, y 20, cx 100, cy 50.
  cs.x = rect.left, cs.y = rect.top, cs.cx = rect.right - rect.left, cs.cy = rect.bottom - rect.top;
  cs.hwndParent = parent ? parent->m_hWnd : nullptr;
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  cs.lpCreateParams = param;
  // PreCreateWindow may edit cs, which is what CreateWindowEx then gets; FALSE cancels before any
  // hook is set.
  if (!PreCreateWindow(cs)) return FALSE;
  // One attaching hook for a creation and the creations it causes; it is the
  // newest hook, so the object is attached before other hooks subclass.
  static int depth = 0;
  CWnd* outer = std::exchange(g_creating, this);
  // Nested CreateEx calls, made from a creation handler, share the outer hook: only the outermost
  // installs and removes it, and each puts back the outer g_creating on its way out.
  if (depth++ == 0)
    g_createHook = ::SetWindowsHookEx(WH_CBT, AttachOnCreate, nullptr, ::GetCurrentThreadId());
  HWND h =
      ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                       cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
  if (--depth == 0) {
    ::UnhookWindowsHookEx(g_createHook);
    g_createHook = nullptr;
  }
  g_creating = outer;
  return h != nullptr;
}

// FALSE with no window attached.
BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CWnd::FrameworkProc(HWND hWnd, UINT msg, WPARAM w, LPARAM l) {
  CWnd* wnd = FromHandlePermanent(hWnd);
  // Messages for a window with no attached object go straight to the platform default.
  if (!wnd) return ::DefWindowProc(hWnd, msg, w, l);
  LRESULT result = 0;
  // The outer message is saved so that a nested message's handling does not leave Default
  // replaying the wrong message in the outer handler.
  MSG saved = wnd->m_current;
  wnd->m_current = MSG{hWnd, msg, w, l, 0, {}};
  MessageStack().push_back(wnd->m_current);
  {
    window_detail::HandlerScope running(wnd);
    // An exception escaping a handler is reported and the message answers 0.
    try {
      result = wnd->WindowProc(msg, w, l);
    } catch (...) {
      DispatchGuard::Report(std::current_exception());
    }
    // A handler that destroyed its window, or one it sits in, leaves the
    // object to the outermost of its handlers; only an object deleted
    // outright (by code of its owner's) is gone here.
    if (msg != WM_NCDESTROY && running.ObjectAlive()) wnd->m_current = saved;
  }
  // Popped on every path, including after an exception, so the stack stays balanced.
  MessageStack().pop_back();
  if (msg == WM_NCDESTROY) {
    // The object is still here after its last message, in this order: its
    // PostNcDestroy runs only from EndWindowObject, last, and nothing after
    // it touches the object; an owner holding it as a member cannot have
    // ended first, since DestroyWindow sends WM_NCDESTROY to children before
    // their parents and a parent's end waits for its children's handlers;
    // an object whose destructor destroys its window forgot itself first, so
    // its end here is the base's, which does nothing. Detached before the
    // class's procedure runs, the handle brings it no message again.
    WNDPROC super = wnd->m_pfnSuper;
    wnd->Detach();
    wnd->m_pfnSuper = nullptr;
    if (super) ::CallWindowProc(super, hWnd, msg, w, l);
    window_detail::EndWindowObject(wnd);
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Map handlers first; an unhandled message goes to DefWindowProc, which a subclass may override.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) return 0;  // the framework procedure passes it on after detaching
  // The replaced procedure when there is one, so a subclassed control keeps its own behaviour;
  // otherwise the platform default.
  return m_pfnSuper ? ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam)
                    : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Replays m_current, which FrameworkProc sets for each message it delivers, so it is meant for
  // use inside a handler.
  return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // WM_COMMAND answers 0 when handled, WM_NOTIFY lets its handler set the result, and other
  // messages look up the map by message alone, with the entry's return as the result.
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  const AFX_MSGMAP_ENTRY* entry = FindEntry(message, 0, 0);
  if (!entry) return FALSE;
  *result = entry->call(this, wParam, lParam, nullptr);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  int code = HIWORD(wParam);
  auto control = reinterpret_cast<HWND>(lParam);
  // Only a control sends lParam non-null; menu and accelerator commands skip the lockout and
  // reflection and go straight to OnCmdMsg.
  if (control) {
    // TRUE marks the notification handled, so it reaches neither the map nor DefWindowProc.
    if (LockedOut() == m_hWnd) return TRUE;
    if (CWnd* child = FromHandlePermanent(control);
        child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
      return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  if (LockedOut() == m_hWnd) return TRUE;
  // Reflection first, then a map entry keyed by notification code and sender id; a null header
  // counts as unhandled.
  if (CWnd* child = FromHandlePermanent(header->hwndFrom);
      child && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
    return TRUE;
  const AFX_MSGMAP_ENTRY* entry =
      FindEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  if (!entry) return FALSE;
  AFX_NOTIFY notify{header, result};
  // The entry's return decides whether the notification counts as handled; the handler writes its
  // answer through result.
  return entry->call(this, header->idFrom, lParam, &notify) ? TRUE : FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  window_detail::HandlerScope running(this);  // a reflected handler may end its own control
  if (message == WM_COMMAND) {
    // Reflected entries are keyed by WM_REFLECT_BASE plus the message and by notification code
    // alone, since the control handles only its own notifications.
    const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    if (!entry) return FALSE;
    entry->call(this, wParam, lParam, nullptr);
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0);
    if (!entry) return FALSE;
    LRESULT ignored = 0;
    // A caller without a result pointer gets its answer written into a local and dropped.
    AFX_NOTIFY notify{header, result ? result : &ignored};
    entry->call(this, wParam, lParam, &notify);
    return TRUE;
  }
  return FALSE;
}

// Consumes nothing, so the filter walks on to the parent.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Through Default, DefWindowProc answers 0 for WM_NCDESTROY; FrameworkProc passes the message on
// itself after detaching.
void CWnd::OnNcDestroy() { Default(); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  DWORD style = GetStyle();
  DWORD updated = (style & ~remove) | add;
  // FALSE when nothing would change, e.g. removing a bit that is not set; the flags argument is
  // not used.
  if (updated == style) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(updated));
  return TRUE;
}

void CWnd::ScreenToClient(LPRECT r) const {
  // Both corners are converted, so a pure offset keeps width and height.
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPRECT r) const {
  POINT a{r->left, r->top}, b{r->right, r->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  CWnd* owner = alternateOwner ? alternateOwner : GetParent();
  CRect mine, theirs;
  GetWindowRect(&mine);
  if (owner)
    owner->GetWindowRect(&theirs);
  else
    theirs = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  // E.g. a 200-wide window over a 600-wide owner at left 100 gets x = 100 + (600 - 200) / 2 = 300;
  // with no owner or parent the screen is used.
  int x = theirs.left + (theirs.Width() - mine.Width()) / 2,
      y = theirs.top + (theirs.Height() - mine.Height()) / 2;
  // A child is positioned in its parent's client coordinates, so the screen point is converted.
  if (GetStyle() & WS_CHILD) {
    POINT p{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x, y = p.y;
  }
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CWnd::GetWindowText(CString& text) const { text = ::GetWindowTextString(m_hWnd).c_str(); }

CString CWnd::GetWindowTextString() const { return CString(::GetWindowTextString(m_hWnd).c_str()); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // A null font sends a null handle.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  text = ::GetWindowTextString(::GetDlgItem(m_hWnd, id)).c_str();
  // Answers the length of the text read.
  return text.GetLength();
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  // Checks only checkId and clears every other id, both ends of the range included.
  for (int id = firstId; id <= lastId; ++id)
    ::CheckDlgButton(m_hWnd, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
  // The lowest checked id in the inclusive range, or 0 when none is checked.
  for (int id = first; id <= last; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}

HICON CWnd::SetIcon(HICON icon, BOOL) {
  // The big flag is not used; the icon given is answered, not the previous one.
  SetWindowIcon(m_hWnd, icon);
  return icon;
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw) {
  // TRUE when the platform call answers a non-negative value.
  return ::SetScrollInfo(m_hWnd, bar, info, redraw) >= 0;
}
BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) {
  // mask overwrites whatever fMask the caller set.
  if (info) info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, bar, info);
}
int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
  return ::SetScrollPos(m_hWnd, bar, pos, redraw);
}
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw) {
  ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw);
}
void CWnd::ShowScrollBar(UINT bar, BOOL show) {
  ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show);
}
void CWnd::ScrollWindow(int dx, int dy, LPCRECT scroll, LPCRECT clip) {
  ::ScrollWindow(m_hWnd, dx, dy, scroll, clip);
}

CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  while (h && (::GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD) && ::GetParent(h)) h = ::GetParent(h);
  return FromHandle(h);
}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  struct ControlUI : CCmdUI {
    HWND control = nullptr;
    void Enable(BOOL on) override {
      m_bEnableChanged = TRUE;
      ::EnableWindow(control, on);
    }
    void SetCheck(int check) override {
      ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(check), 0);
    }
  };
  // Walks the direct children; each ControlUI routes Enable and SetCheck straight to its control
  // while DoUpdate asks target's update handlers.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    int id = ::GetDlgCtrlID(child);
    // Controls without a positive id have no command to update.
    if (id <= 0) continue;
    ControlUI state;
    state.control = child;
    state.m_nID = static_cast<UINT>(id);
    // May be a temporary wrapper.
    state.m_pOther = FromHandle(child);
    // Only buttons are disabled for want of a handler, as the framework does.
    state.DoUpdate(target, disableIfNoHandler && ::GetClassNameString(child) == "Button");
  }
}

// Texts written toward the controls notify like any program write (only
// the texts that differ are written), so their handlers run.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  // DoDataExchange throws CUserException on a failed validation; any other exception passes out.
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
    return TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the exchange has shown its prompt
    return FALSE;
  }
}

CNotifyLockout::CNotifyLockout(CWnd* window)
    : m_previous(std::exchange(LockedOut(), window ? window->m_hWnd : nullptr)) {}
CNotifyLockout::~CNotifyLockout() { LockedOut() = m_previous; }
