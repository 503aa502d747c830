/*
 * Declares the framework window object and the entries that tie window messages to its members. A
 * CWnd wraps one HWND in m_hWnd; most members forward to the platform call of the same name with
 * that handle, and those answering CWnd* go through FromHandle, so they may answer temporary
 * wrappers. Routing members are virtual, so a subclass can step in at WindowProc, OnWndMsg,
 * OnCommand, OnNotify or OnChildNotify, while the ON_WM_ macros unpack wParam and lParam into the
 * typed On members, whose defaults replay the message through Default. CNotifyLockout and the
 * CTLCOLOR codes serve handlers of control notifications and colour requests.
 */
#pragma once
// CWnd: the framework's window object. Attaching it to a window subclasses
// the window with the framework's procedure, which routes each message to
// the object's message map and reports any exception a handler lets escape.

#include "platform/window/WindowSide.h"

#include "platform/afx/String.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/Dc.h"
#include "platform/window/Geometry.h"
#include "platform/window/WindowApi.h"

class CMenu;
class CDataExchange;
class CScrollBar;

// A window has at most one permanent object, since Attach refuses a second; temporaries from
// FromHandle belong to the framework and must not be deleted by callers.
class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd() = default;
  // Destroys the window only when this is its permanent object.
  ~CWnd() override;

  // Set by Attach and cleared by Detach, which FrameworkProc calls at WM_NCDESTROY; the members
  // below pass it unchecked to the platform.
  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // Lets a CWnd stand where an HWND is expected.
  operator HWND() const { return m_hWnd; }

  // The permanent object attached to a window, or a temporary wrapper.
  static CWnd* FromHandle(HWND hWnd);
  // Only the attached object; null for temporaries or dead handles.
  static CWnd* FromHandlePermanent(HWND hWnd);

  // Create forces WS_CHILD while CreateEx passes style as given; both attach this object during
  // creation.
  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, void* context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
  // FALSE with nothing attached; the object outlives the call and is detached at WM_NCDESTROY.
  virtual BOOL DestroyWindow();
  // FALSE for a dead window or one that already has an object; does not replace the procedure, so
  // the window's messages do not reach the map through this alone.
  BOOL Attach(HWND hWnd);
  // Answers the handle, leaving the window alive and its procedure unchanged.
  HWND Detach();
  // Attach plus replacing the window procedure with FrameworkProc.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  // Undoes SubclassWindow and answers the handle.
  HWND UnsubclassWindow();

  // Messages.
  LRESULT SendMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) const {
    return ::SendMessage(m_hWnd, msg, w, l);
  }
  BOOL PostMessage(UINT msg, WPARAM w = 0, LPARAM l = 0) const {
    return ::PostMessage(m_hWnd, msg, w, l);
  }
  LRESULT Default();  // the previous procedure with the current message
  // Called by the pre-translate filter for the message's window and each child-chain ancestor;
  // TRUE stops the message.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // Relations, state, geometry and text.
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  // Answers a temporary wrapper when the child has no object of its own.
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  // The style bits as a DWORD; ModifyStyle writes them back.
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
  // flags is accepted and not used.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, w, h, repaint);
  }
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) {
    // Converts the rect's corners to position and size.
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
  }
  BOOL SetWindowPos(const CWnd* after, int x, int y, int w, int h, UINT flags) {
    // A null after passes a null insert-after handle; SWP_NOZORDER keeps the order instead.
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, w, h, flags);
  }
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  // Null uses the parent, and with no parent the whole screen.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
  void GetWindowText(CString& text) const;
  CString GetWindowTextString() const;
  int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  void SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
  int GetDlgItemText(int id, CString& text) const;
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
  // Both ends of the range are included.
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int first, int last) const;
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM w = 0, LPARAM l = 0) const {
    return ::SendDlgItemMessage(m_hWnd, id, msg, w, l);
  }
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* menu);
  void DrawMenuBar() {}
  // big is not used; answers the icon given.
  HICON SetIcon(HICON icon, BOOL big);
  // Climbs to the first window without WS_CHILD or without a parent.
  CWnd* GetTopLevelParent() const;
  // The window's own scroll bars (see ScrollBars.h).
  BOOL SetScrollInfo(int bar, struct SCROLLINFO* info, BOOL redraw = TRUE);
  // mask defaults to a fixed set and always overwrites info->fMask.
  BOOL GetScrollInfo(int bar, struct SCROLLINFO* info, UINT mask = 0x17);
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const;
  void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
  void ShowScrollBar(UINT bar, BOOL show = TRUE);
  void ScrollWindow(int dx, int dy, LPCRECT scroll = nullptr, LPCRECT clip = nullptr);

  // Enables the child controls by their commands' update handlers in `target`.
  void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);
  BOOL LockWindowUpdate() { return TRUE; }  // Qt paints once per event anyway
  void UnlockWindowUpdate() {}

  // Dialog data exchange.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // A subclass lists its exchanges here; UpdateData runs it with a CDataExchange.
  virtual void DoDataExchange(CDataExchange* dx) {}

  // Routing and the procedure.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // TRUE when a map entry or the command or notify path took the message, with *result set.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The replaced procedure, or the platform default; WM_NCDESTROY answers 0.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // TRUE when handled, or when dropped under a CNotifyLockout.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Called on the control's own object with the message sent to its parent; TRUE keeps the
  // parent's map from seeing it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Runs inside SubclassWindow after Attach and before the procedure is swapped.
  virtual void PreSubclassWindow() {}
  // May edit cs before creation; FALSE makes CreateEx fail without creating a window.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs) { return TRUE; }
  // Runs last, through EndWindowObject after WM_NCDESTROY; nothing in FrameworkProc touches the
  // object after it.
  virtual void PostNcDestroy() {}

  // Default handlers the ON_WM_ entries call.
  int OnCreate(CREATESTRUCT*) { return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  // Defined out of line; DefWindowProc answers its Default with 0.
  void OnNcDestroy();
  void OnPaint() { Default(); }
  void OnClose() { Default(); }
  BOOL OnQueryEndSession() { return static_cast<BOOL>(Default()); }
  void OnEndSession(BOOL) { Default(); }
  void OnSize(UINT, int, int) { Default(); }
  void OnMove(int, int) { Default(); }
  void OnShowWindow(BOOL, UINT) { Default(); }
  // A nonzero answer tells the platform the background is erased.
  BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
  void OnSetFocus(CWnd*) { Default(); }
  void OnKillFocus(CWnd*) { Default(); }
  void OnChar(UINT, UINT, UINT) { Default(); }
  void OnKeyDown(UINT, UINT, UINT) { Default(); }
  void OnKeyUp(UINT, UINT, UINT) { Default(); }
  void OnMouseMove(UINT, CPoint) { Default(); }
  void OnLButtonDown(UINT, CPoint) { Default(); }
  void OnLButtonUp(UINT, CPoint) { Default(); }
  void OnLButtonDblClk(UINT, CPoint) { Default(); }
  void OnRButtonDown(UINT, CPoint) { Default(); }
  void OnRButtonUp(UINT, CPoint) { Default(); }
  BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
  void OnMouseLeave() { Default(); }
  void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
  void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
  // The brush handle travels back as the message result.
  HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
  void OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
  void OnTimer(UINT_PTR) { Default(); }
  BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
  void OnCaptureChanged(CWnd*) { Default(); }
  void OnSysCommand(UINT, LPARAM) { Default(); }
  void OnActivate(UINT, CWnd*, BOOL) { Default(); }
  void OnEnable(BOOL) { Default(); }

  // The procedure of every window a CWnd is attached to.
  static LRESULT FrameworkProc(HWND hWnd, UINT msg, WPARAM w, LPARAM l);

 protected:
  WNDPROC m_pfnSuper = nullptr;  // the procedure the framework's replaced
  MSG m_current{};               // the message being handled, for Default()

  DECLARE_MESSAGE_MAP()
};

// While alive, control notifications (WM_COMMAND from a control, WM_NOTIFY)
// to the window are dropped: for a handler that writes its own fields and
// must not run again because of it.
class CNotifyLockout {
 public:
  // Only one window is locked at a time: a nested lockout on another window unlocks the outer one
  // until the inner is destroyed.
  explicit CNotifyLockout(CWnd* window);
  ~CNotifyLockout();
  // Not copyable, so each saved value is restored exactly once.
  CNotifyLockout(const CNotifyLockout&) = delete;
  CNotifyLockout& operator=(const CNotifyLockout&) = delete;

 private:
  // The window locked before this one, put back by the destructor.
  HWND m_previous;
};

// The message the framework is handling now (the innermost one).
const MSG* AfxGetCurrentMessage();

// Registers (once per combination) a window class with the platform's default
// procedure, the class style, cursor and background given, and answers its
// name for CWnd::Create / CreateEx. Without CS_DBLCLKS its windows get no
// client double clicks.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

// Entries for window messages; each calls the member of the same name.
#define ON_WM_CREATE() \
  AFX_ENTRY(WM_CREATE, 0, 0, 0, return AFX_TARGET->OnCreate(reinterpret_cast<CREATESTRUCT*>(l));)
// These entries answer 0, the usual result for a handled notification.
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, AFX_TARGET->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_ENTRY(WM_NCDESTROY, 0, 0, 0, AFX_TARGET->OnNcDestroy(); return 0;)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, AFX_TARGET->OnPaint(); return 0;)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, AFX_TARGET->OnClose(); return 0;)
#define ON_WM_QUERYENDSESSION() \
  AFX_ENTRY(WM_QUERYENDSESSION, 0, 0, 0, return AFX_TARGET->OnQueryEndSession();)
#define ON_WM_ENDSESSION() \
  AFX_ENTRY(WM_ENDSESSION, 0, 0, 0, AFX_TARGET->OnEndSession(static_cast<BOOL>(w)); return 0;)
// LOWORD and HIWORD of lParam give the new client width and height, e.g. lParam 0x00C80190 gives
// cx 400 and cy 200.
#define ON_WM_SIZE()                                                                          \
  AFX_ENTRY(WM_SIZE, 0, 0, 0, AFX_TARGET->OnSize(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); \
            return 0;)
// GET_X_LPARAM sign-extends, so positions left of or above the origin stay negative, unlike the
// LOWORD that ON_WM_SIZE uses.
#define ON_WM_MOVE() \
  AFX_ENTRY(WM_MOVE, 0, 0, 0, AFX_TARGET->OnMove(GET_X_LPARAM(l), GET_Y_LPARAM(l)); return 0;)
#define ON_WM_SHOWWINDOW()                                                        \
  AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0,                                               \
            AFX_TARGET->OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l)); \
            return 0;)
#define ON_WM_ERASEBKGND()          \
  AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, \
            return AFX_TARGET->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(w)));)
#define ON_WM_SETFOCUS()                                                         \
  AFX_ENTRY(WM_SETFOCUS, 0, 0, 0,                                                \
            AFX_TARGET->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); \
            return 0;)
#define ON_WM_KILLFOCUS()                                                         \
  AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0,                                                \
            AFX_TARGET->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); \
            return 0;)
// The character code is in wParam; LOWORD(l) is the repeat count and HIWORD(l) the key flags.
#define ON_WM_CHAR()                                                                          \
  AFX_ENTRY(WM_CHAR, 0, 0, 0, AFX_TARGET->OnChar(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); \
            return 0;)
#define ON_WM_KEYDOWN()                                                        \
  AFX_ENTRY(WM_KEYDOWN, 0, 0, 0,                                               \
            AFX_TARGET->OnKeyDown(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); \
            return 0;)
#define ON_WM_KEYUP()                                                                           \
  AFX_ENTRY(WM_KEYUP, 0, 0, 0, AFX_TARGET->OnKeyUp(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); \
            return 0;)
// wParam holds the key and button state; CPoint(l) splits lParam into client x and y.
#define ON_WM_MOUSEMOVE()                                                                    \
  AFX_ENTRY(WM_MOUSEMOVE, 0, 0, 0, AFX_TARGET->OnMouseMove(static_cast<UINT>(w), CPoint(l)); \
            return 0;)
#define ON_WM_LBUTTONDOWN()                                                                      \
  AFX_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, AFX_TARGET->OnLButtonDown(static_cast<UINT>(w), CPoint(l)); \
            return 0;)
#define ON_WM_LBUTTONUP()                                                                    \
  AFX_ENTRY(WM_LBUTTONUP, 0, 0, 0, AFX_TARGET->OnLButtonUp(static_cast<UINT>(w), CPoint(l)); \
            return 0;)
#define ON_WM_LBUTTONDBLCLK()                                             \
  AFX_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0,                                    \
            AFX_TARGET->OnLButtonDblClk(static_cast<UINT>(w), CPoint(l)); \
            return 0;)
#define ON_WM_RBUTTONDOWN()                                                                      \
  AFX_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, AFX_TARGET->OnRButtonDown(static_cast<UINT>(w), CPoint(l)); \
            return 0;)
#define ON_WM_RBUTTONUP()                                                                    \
  AFX_ENTRY(WM_RBUTTONUP, 0, 0, 0, AFX_TARGET->OnRButtonUp(static_cast<UINT>(w), CPoint(l)); \
            return 0;)
// HIWORD(w) is the signed wheel delta, e.g. 120 per notch forward and -120 back; LOWORD(w) holds
// the key state.
#define ON_WM_MOUSEWHEEL()          \
  AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, \
            return AFX_TARGET->OnMouseWheel(LOWORD(w), static_cast<short>(HIWORD(w)), CPoint(l));)
#define ON_WM_MOUSELEAVE() AFX_ENTRY(WM_MOUSELEAVE, 0, 0, 0, AFX_TARGET->OnMouseLeave(); return 0;)
// lParam is the scroll-bar control for a control's scroll and null for the window's own bars.
#define ON_WM_HSCROLL()                                                                      \
  AFX_ENTRY(WM_HSCROLL, 0, 0, 0,                                                             \
            AFX_TARGET->OnHScroll(                                                           \
                LOWORD(w), HIWORD(w),                                                        \
                reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(l)))); \
            return 0;)
#define ON_WM_VSCROLL()                                                                      \
  AFX_ENTRY(WM_VSCROLL, 0, 0, 0,                                                             \
            AFX_TARGET->OnVScroll(                                                           \
                LOWORD(w), HIWORD(w),                                                        \
                reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(l)))); \
            return 0;)
// Answers TRUE so the platform treats the item as drawn.
#define ON_WM_DRAWITEM()                                                                       \
  AFX_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                              \
            AFX_TARGET->OnDrawItem(static_cast<int>(w), reinterpret_cast<DRAWITEMSTRUCT*>(l)); \
            return TRUE;)
#define ON_WM_TIMER() \
  AFX_ENTRY(WM_TIMER, 0, 0, 0, AFX_TARGET->OnTimer(static_cast<UINT_PTR>(w)); return 0;)
// wParam is the window under the cursor; LOWORD(l) is the hit-test code and HIWORD(l) the mouse
// message.
#define ON_WM_SETCURSOR()                                                                          \
  AFX_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                 \
            return AFX_TARGET->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(w)), LOWORD(l), \
                                           HIWORD(l));)
// lParam names the window gaining the capture.
#define ON_WM_CAPTURECHANGED()                                                         \
  AFX_ENTRY(WM_CAPTURECHANGED, 0, 0, 0,                                                \
            AFX_TARGET->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(l))); \
            return 0;)
#define ON_WM_SYSCOMMAND() \
  AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, AFX_TARGET->OnSysCommand(static_cast<UINT>(w), l); return 0;)
#define ON_WM_ENABLE() \
  AFX_ENTRY(WM_ENABLE, 0, 0, 0, AFX_TARGET->OnEnable(static_cast<BOOL>(w)); return 0;)
// The control's colour request: WM_CTLCOLOR* with the control type in code.
#define ON_WM_CTLCOLOR()                                                                  \
  AFX_ENTRY(WM_CTLCOLORSTATIC, 0, 0, 0,                                                   \
            return reinterpret_cast<LRESULT>(                                             \
                AFX_TARGET->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(w)),         \
                                       CWnd::FromHandle(reinterpret_cast<HWND>(l)), 6));) \
  AFX_ENTRY(WM_CTLCOLORDLG, 0, 0, 0,                                                      \
            return reinterpret_cast<LRESULT>(                                             \
                AFX_TARGET->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(w)),         \
                                       CWnd::FromHandle(reinterpret_cast<HWND>(l)), 4));) \
  AFX_ENTRY(WM_CTLCOLOREDIT, 0, 0, 0,                                                     \
            return reinterpret_cast<LRESULT>(                                             \
                AFX_TARGET->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(w)),         \
                                       CWnd::FromHandle(reinterpret_cast<HWND>(l)), 1));) \
  AFX_ENTRY(WM_CTLCOLORBTN, 0, 0, 0,                                                      \
            return reinterpret_cast<LRESULT>(                                             \
                AFX_TARGET->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(w)),         \
                                       CWnd::FromHandle(reinterpret_cast<HWND>(l)), 3));)
// The type codes ON_WM_CTLCOLOR passes; its four entries produce only the edit, button, dialog and
// static codes.
enum : UINT {
  CTLCOLOR_MSGBOX = 0,
  CTLCOLOR_EDIT = 1,
  CTLCOLOR_LISTBOX = 2,
  CTLCOLOR_BTN = 3,
  CTLCOLOR_DLG = 4,
  CTLCOLOR_SCROLLBAR = 5,
  CTLCOLOR_STATIC = 6
};
