/*
 * Declares the handles, message numbers, style and flag constants, packing helpers and message
 * records that the window layer and the code above it share. Handle kinds with their own tag
 * struct are distinct pointer types that cannot be mixed, while the void* kinds, and the
 * GdiObject* kinds among themselves, convert freely. The messages are listed once in a macro and
 * expanded into an enum, so that list is the single place their names and values are kept. Each
 * enum groups the constants of one message or call, and values counted from WM_USER overlap
 * between control classes.
 */
#pragma once
// The window system's vocabulary: handles, messages, styles and the records
// that travel with messages, with the numeric values stored resources and the
// editor's private messages rely on. Narrow text is UTF-8.

#include "platform/window/WindowSide.h"

#include "platform/resource/WindowStyles.h"
#include "platform/services/UiRequests.h"
#include "platform/win/WinTypes.h"

// An incomplete tag struct per handle kind makes HHOOK and HMENU separate types, so passing one
// where the other is expected fails to compile.
struct HHOOK__;
using HHOOK = HHOOK__*;
struct HMENU__;
using HMENU = HMENU__*;
using HINSTANCE = void*;
using HMODULE = void*;
using HICON = void*;
using HCURSOR = void*;
using ATOM = WORD;
// Brushes, pens, fonts and bitmaps all alias GdiObject*, so any one converts to HGDIOBJ or to
// another kind without a cast.
struct GdiObject;
using HGDIOBJ = GdiObject*;
using HBRUSH = GdiObject*;
using HPEN = GdiObject*;
using HFONT = GdiObject*;
using HBITMAP = GdiObject*;
class DeviceContext;
using HDC = DeviceContext*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);

// Every member starts at zero, so a default-constructed POINT, SIZE or RECT is the empty one at
// the origin.
struct POINT {
  LONG x = 0;
  LONG y = 0;
};
struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
// The right and bottom edges are exclusive: the width is right - left, as InvalidateRect computes
// it.
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
using LPRECT = RECT*;
using LPPOINT = POINT*;
using LPCRECT = const RECT*;

// Splits a packed 32-bit value into halves; for 0x12345678, LOWORD gives 0x5678 and HIWORD gives
// 0x1234. Bits above 31 of a 64-bit DWORD_PTR are dropped.
constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The inverse of LOWORD/HIWORD: MAKEWPARAM(0x0001, 0x0002) is 0x00020001.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
  return static_cast<WPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// The half is read as a signed SHORT, so a point left of or above the origin comes out negative:
// an lParam of 0x0005FFFE gives x = -2 and y = 5, where LOWORD alone would give 65534.
constexpr int GET_X_LPARAM(LPARAM l) {
  return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(l)));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
  return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(l)));
}
// Red goes in the low byte and blue in the third: RGB(0x12, 0x34, 0x56) is 0x00563412. Each
// channel is masked to eight bits, so RGB(256, 0, 0) has red 0.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// These read back the bytes RGB packed, so GetRValue(RGB(r, g, b)) == r for r in 0..255.
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// One message as a queue hands it over; every field starts at zero or null.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// The field order, sizes before positions, is the platform's. CreateWindowEx fills one record and
// passes its address to the creation hook, WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;  // child windows: the control id
  HWND hwndParent = nullptr;
  int cy = 0, cx = 0, y = 0, x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};
// The record the creation hook receives in lParam, whose lpcs points to the CREATESTRUCT of the
// window being made.
struct CBT_CREATEWND {
  CREATESTRUCT* lpcs = nullptr;
  HWND hwndInsertAfter = nullptr;
};

// The header a WM_NOTIFY lParam points to: the sending control's handle, its id and the
// notification code.
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

// The record of an owner-drawn control's paint request, with the DC and rectangle to draw in.
struct DRAWITEMSTRUCT {
  UINT CtlType = 0, CtlID = 0, itemID = 0, itemAction = 0, itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  ULONG_PTR itemData = 0;
};

// cbSize starts at the record's own size, so a default-constructed record needs no setup beyond
// its flags and window.
struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};

// Only the fields the class registry reads: RegisterClassWithFactory refuses a record without a
// class name or procedure.
struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszClassName = nullptr;
};

// Messages. Values are the platform's: private messages are numbered from them.
// clang-format off
#define PELMORAN_WINDOW_MESSAGES(X) \
  X(WM_NULL, 0x0000)              \
  X(WM_CREATE, 0x0001)            \
  X(WM_DESTROY, 0x0002)           \
  X(WM_MOVE, 0x0003)              \
  X(WM_SIZE, 0x0005)              \
  X(WM_ACTIVATE, 0x0006)          \
  X(WM_SETFOCUS, 0x0007)          \
  X(WM_KILLFOCUS, 0x0008)         \
  X(WM_ENABLE, 0x000A)            \
  X(WM_SETTEXT, 0x000C)           \
  X(WM_GETTEXT, 0x000D)           \
  X(WM_GETTEXTLENGTH, 0x000E)     \
  X(WM_PAINT, 0x000F)             \
  X(WM_CLOSE, 0x0010)             \
  X(WM_QUERYENDSESSION, 0x0011)   \
  X(WM_ERASEBKGND, 0x0014)        \
  X(WM_ENDSESSION, 0x0016)        \
  X(WM_SHOWWINDOW, 0x0018)        \
  X(WM_SETCURSOR, 0x0020)         \
  X(WM_DRAWITEM, 0x002B)          \
  X(WM_SETFONT, 0x0030)           \
  X(WM_GETFONT, 0x0031)           \
  X(WM_WINDOWPOSCHANGED, 0x0047)  \
  X(WM_NOTIFY, 0x004E)            \
  X(WM_NCCREATE, 0x0081)          \
  X(WM_NCDESTROY, 0x0082)         \
  X(WM_NCCALCSIZE, 0x0083)        \
  X(WM_NCHITTEST, 0x0084)         \
  X(WM_NCPAINT, 0x0085)           \
  X(WM_NCLBUTTONDOWN, 0x00A1)     \
  X(WM_NCLBUTTONDBLCLK, 0x00A3)   \
  X(WM_KEYDOWN, 0x0100)           \
  X(WM_KEYUP, 0x0101)             \
  X(WM_CHAR, 0x0102)              \
  X(WM_INITDIALOG, 0x0110)        \
  X(WM_COMMAND, 0x0111)           \
  X(WM_SYSCOMMAND, 0x0112)        \
  X(WM_TIMER, 0x0113)             \
  X(WM_HSCROLL, 0x0114)           \
  X(WM_VSCROLL, 0x0115)           \
  X(WM_INITMENUPOPUP, 0x0117)     \
  X(WM_CTLCOLORMSGBOX, 0x0132)    \
  X(WM_CTLCOLOREDIT, 0x0133)      \
  X(WM_CTLCOLORLISTBOX, 0x0134)   \
  X(WM_CTLCOLORBTN, 0x0135)       \
  X(WM_CTLCOLORDLG, 0x0136)       \
  X(WM_CTLCOLORSCROLLBAR, 0x0137) \
  X(WM_CTLCOLORSTATIC, 0x0138)    \
  X(WM_MOUSEMOVE, 0x0200)         \
  X(WM_LBUTTONDOWN, 0x0201)       \
  X(WM_LBUTTONUP, 0x0202)         \
  X(WM_LBUTTONDBLCLK, 0x0203)     \
  X(WM_RBUTTONDOWN, 0x0204)       \
  X(WM_RBUTTONUP, 0x0205)         \
  X(WM_RBUTTONDBLCLK, 0x0206)     \
  X(WM_MBUTTONDOWN, 0x0207)       \
  X(WM_MBUTTONUP, 0x0208)         \
  X(WM_MBUTTONDBLCLK, 0x0209)     \
  X(WM_MOUSEWHEEL, 0x020A)        \
  X(WM_CAPTURECHANGED, 0x0215)    \
  X(WM_MDIACTIVATE, 0x0222)       \
  X(WM_MOUSEHOVER, 0x02A1)        \
  X(WM_MOUSELEAVE, 0x02A3)        \
  X(WM_CUT, 0x0300)               \
  X(WM_COPY, 0x0301)              \
  X(WM_PASTE, 0x0302)             \
  X(WM_USER, 0x0400)              \
  X(WM_APP, 0x8000)
// clang-format on

enum : UINT {
// Each list entry X(name, value) expands to "name = value,", turning the message list into
// enumerators. The entry macro is undefined right after, so its name is free for another expansion
// of the same list.
#define PELMORAN_ENUM_ENTRY(name, value) name = value,
  PELMORAN_WINDOW_MESSAGES(PELMORAN_ENUM_ENTRY)
#undef PELMORAN_ENUM_ENTRY
};

// The lParam of WM_QUERYENDSESSION and WM_ENDSESSION: the session ends by
// a logoff; with ENDSESSION_CRITICAL the program is ended whatever it
// answers and must not ask its user anything.
enum : LPARAM {
  // These are bits and can come together, so a handler tests each one with & rather than comparing
  // the whole lParam.
  ENDSESSION_CLOSEAPP = 0x00000001,
  ENDSESSION_CRITICAL = 0x40000000,
  ENDSESSION_LOGOFF = 0x80000000
};

// Notification codes and control messages.
enum : UINT {
  // Notification codes travel in the high word of WM_COMMAND's wParam, so they need only be
  // distinct within one control class: BN_DOUBLECLICKED and CBN_EDITCHANGE are both 5.
  BN_CLICKED = 0,
  BN_DOUBLECLICKED = 5,
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
  EN_UPDATE = 0x0400,
  CBN_SELCHANGE = 1,
  CBN_DBLCLK = 2,
  CBN_SETFOCUS = 3,
  CBN_KILLFOCUS = 4,
  CBN_EDITCHANGE = 5,
  CBN_DROPDOWN = 7,
  CBN_CLOSEUP = 8,
  CBN_SELENDOK = 9,
  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  BM_GETSTATE = 0x00F2,
  BM_SETSTATE = 0x00F3,
  BM_SETSTYLE = 0x00F4,
  BM_CLICK = 0x00F5,
  BM_GETIMAGE = 0x00F6,
  BM_SETIMAGE = 0x00F7,
  IMAGE_BITMAP = 0,
  EM_GETSEL = 0x00B0,
  EM_SETSEL = 0x00B1,
  EM_SCROLLCARET = 0x00B7,
  EM_LIMITTEXT = 0x00C5,
  EM_SETREADONLY = 0x00CF,
  EM_REPLACESEL = 0x00C2,
  CB_GETEDITSEL = 0x0140,
  CB_ADDSTRING = 0x0143,
  CB_DELETESTRING = 0x0144,
  CB_GETCOUNT = 0x0146,
  CB_GETCURSEL = 0x0147,
  CB_GETLBTEXT = 0x0148,
  CB_GETLBTEXTLEN = 0x0149,
  CB_INSERTSTRING = 0x014A,
  CB_RESETCONTENT = 0x014B,
  CB_FINDSTRING = 0x014C,
  CB_SELECTSTRING = 0x014D,
  CB_SETCURSEL = 0x014E,
  CB_SHOWDROPDOWN = 0x014F,
  CB_GETITEMDATA = 0x0150,
  CB_SETITEMDATA = 0x0151,
  CB_FINDSTRINGEXACT = 0x0158,
  CB_GETDROPPEDSTATE = 0x0157,
  // -1 converted to UINT, so CB_ERR is 0xFFFFFFFF within this enum.
  CB_ERR = static_cast<UINT>(-1),
  STM_SETIMAGE = 0x0172,  // wParam IMAGE_BITMAP, lParam the bitmap; answers the previous one
  STM_GETIMAGE = 0x0173,
  SBM_SETPOS = 0x00E0,
  SBM_GETPOS = 0x00E1,
  SBM_SETRANGE = 0x00E2,
  // Counted from WM_USER, these overlap between classes: TBM_GETRANGEMIN, SB_SETTEXT and
  // DM_SETDEFID are all WM_USER + 1, so such a number means something only together with the class
  // of the window it is sent to.
  TBM_GETRANGEMIN = WM_USER + 1,
  TBM_GETRANGEMAX = WM_USER + 2,
  TBM_SETPAGESIZE = WM_USER + 21,
  TBM_GETPAGESIZE = WM_USER + 22,
  SB_SETTEXT = WM_USER + 1,
  SB_GETTEXT = WM_USER + 2,
  SB_GETTEXTLENGTH = WM_USER + 3,
  SB_SETPARTS = WM_USER + 4,
  SB_GETPARTS = WM_USER + 6,
  SB_GETRECT = WM_USER + 10,
  SB_SETBKCOLOR = 0x2001,
  DM_GETDEFID = WM_USER + 0,
  DM_SETDEFID = WM_USER + 1,
  // The check states are 0 to 2; BST_PUSHED and BST_FOCUS are separate bits that BM_GETSTATE can
  // add to them.
  BST_UNCHECKED = 0,
  BST_CHECKED = 1,
  BST_INDETERMINATE = 2,
  BST_PUSHED = 4,
  BST_FOCUS = 8,
};

// Scroll codes of WM_HSCROLL / WM_VSCROLL.
enum : UINT {
  // This enum holds two sets that share values: scroll codes read from a scroll message and bar
  // selectors such as SB_VERT passed to the scroll-bar calls.
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
  SB_HORZ = 0,
  SB_VERT = 1,
  SB_CTL = 2
};

// Window data slots, class data, show commands, hooks, key states.
enum : int {
  // Negative indices pick a built-in slot of the window record. DWLP_MSGRESULT, being 0, is the
  // dialog's result kept in the record's dialogResult.
  GWLP_WNDPROC = -4,
  GWLP_HINSTANCE = -6,
  GWLP_HWNDPARENT = -8,
  GWL_STYLE = -16,
  GWL_EXSTYLE = -20,
  GWLP_USERDATA = -21,
  GWLP_ID = -12,
  DWLP_MSGRESULT = 0,
  GCLP_HBRBACKGROUND = -10,
  GCL_STYLE = -26
};
enum : int {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOW = 5,
  SW_SHOWMAXIMIZED = 3,
  SW_SHOWNOACTIVATE = 4,
  SW_MINIMIZE = 6,
  SW_SHOWNA = 8,
  SW_RESTORE = 9
};
// With WH_CBT, CreateWindowEx calls the hook with HCBT_CREATEWND before WM_NCCREATE, and a nonzero
// answer destroys the new window and makes the call fail. DestroyWindow calls it with
// HCBT_DESTROYWND for each window of the subtree.
enum : int { WH_CBT = 5, HCBT_CREATEWND = 3, HCBT_DESTROYWND = 4, HCBT_ACTIVATE = 5 };
// Class styles, read and replaced through GCL_STYLE for every window of a class at once.
enum : UINT { CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_DBLCLKS = 0x8, CS_NOCLOSE = 0x200 };
// TrackMouseEvent acts only on TME_LEAVE, and TME_LEAVE together with TME_CANCEL stops the leave
// notice again.
enum : UINT {
  TME_HOVER = 0x1,
  TME_LEAVE = 0x2,
  TME_CANCEL = 0x80000000,
  HOVER_DEFAULT = 0xFFFFFFFF
};
// Bits that can be combined, so a handler tests each with & against the wParam.
enum : WPARAM {
  MK_LBUTTON = 0x1,
  MK_RBUTTON = 0x2,
  MK_SHIFT = 0x4,
  MK_CONTROL = 0x8,
  MK_MBUTTON = 0x10
};
enum : UINT { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum : UINT {
  ODT_BUTTON = 4,
  ODT_HEADER = 100,
  ODA_DRAWENTIRE = 1,
  ODS_SELECTED = 0x1,
  ODS_DISABLED = 0x4,
  ODS_FOCUS = 0x10
};
// GetKeyState reports a pressed state only for VK_SHIFT and VK_CONTROL; other codes always read as
// up.
enum : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
  VK_F4 = 0x73
};
// SetWindowPos adds SWP_NOSIZE and SWP_NOMOVE itself to the WM_WINDOWPOSCHANGED flags when the
// size or position did not change, whatever the caller passed.
enum : UINT {
  SWP_NOSIZE = 0x1,
  SWP_NOMOVE = 0x2,
  SWP_NOZORDER = 0x4,
  SWP_NOACTIVATE = 0x10,
  SWP_SHOWWINDOW = 0x40,
  SWP_HIDEWINDOW = 0x80
};
enum : UINT {
  SC_SIZE = 0xF000,
  SC_MOVE = 0xF010,
  SC_MINIMIZE = 0xF020,
  SC_MAXIMIZE = 0xF030,
  SC_CLOSE = 0xF060,
  SC_RESTORE = 0xF120
};
enum : UINT {
  RDW_INVALIDATE = 0x1,
  RDW_ERASE = 0x4,
  RDW_UPDATENOW = 0x100,
  RDW_ALLCHILDREN = 0x80
};
