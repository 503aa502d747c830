// The skin's window procedures: backgrounds and owner-drawn buttons for
// ordinary windows, hover tracking of buttons and combo boxes, the combo
// box's frame, the status bar's and size grip's colour.
#include "platform/window/EventBridge.h"
#include "platform/window/Gdi.h"
#include "platform/window/Menu.h"
#include "platform/window/NonClient.h"
#include "platform/window/WindowApi.h"
#include "shell/base/SkinPainters.h"
#include "shell/base/WindowSkin.h"

#include <QPaintEvent>

namespace {
// Passes a message on; the record goes after the window's last message.
LRESULT Previous(SkinData* data, HWND h, UINT msg, WPARAM w, LPARAM l) {
  // previous is read before SkinForget, because at WM_NCDESTROY the window's record is dropped and
  // must not be read afterwards.
  WNDPROC previous = data->previous;
  if (msg == WM_NCDESTROY) shell::SkinForget(h);
  // A window with no previous procedure falls back to DefWindowProc.
  return previous ? CallWindowProc(previous, h, msg, w, l) : DefWindowProc(h, msg, w, l);
}

// A leave request ends once WM_MOUSELEAVE has arrived, so the hover handlers re-arm it on the next
// move after a leave.
void TrackLeave(HWND h, DWORD flags) {
  TRACKMOUSEEVENT track;
  track.dwFlags = flags;
  track.hwndTrack = h;
  track.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&track);
}

// Plain and default push buttons become owner-drawn: their painter draws them.
void OwnerDrawPushButtons(HWND parent) {
  // Only direct children are visited. Comparing the low word ignores the WS_ bits in the high
  // word, leaving the button-type and BS_ flags in the comparison.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetClassNameString(child) != "Button") continue;
    auto style = static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE));
    if ((style & 0xFFFF) == BS_PUSHBUTTON || (style & 0xFFFF) == BS_DEFPUSHBUTTON)
      SetWindowLongPtr(child, GWL_STYLE, static_cast<LONG_PTR>(style | BS_OWNERDRAW));
  }
}
}  // namespace

namespace shell {

LRESULT SkinWindowProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  SkinData* data = SkinDataOf(h);
  // Windows that have no skin record are handled by SkinPassOn.
  if (!data) return SkinPassOn(h, msg, w, l);
  switch (msg) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR: return reinterpret_cast<LRESULT>(g_SkinBrush);
    case WM_CTLCOLORSTATIC:
      // A transparent background lets static text sit directly on the skin brush.
      SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
      return reinterpret_cast<LRESULT>(g_SkinBrush);
    case WM_CREATE:
      SkinClassBackground(h);
      if (HMENU system = GetSystemMenu(h, FALSE)) SetMenuBackgroundColor(system, kSkinColor, true);
      break;
    case WM_SHOWWINDOW:
      if (HMENU menu = GetMenu(h)) SetMenuBackgroundColor(menu, kSkinColor, true);
      // Push buttons are made owner-drawn each time the window is shown. Buttons created after
      // that are only converted at the next show.
      OwnerDrawPushButtons(h);
      break;
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      // The parent receives WM_DRAWITEM. The child's own record decides which painter runs, and
      // only when both the painter exists and the class matches. The message is still passed on
      // afterwards.
      SkinData* child = dis ? SkinDataOf(dis->hwndItem) : nullptr;
      std::string childClass = dis ? GetClassNameString(dis->hwndItem) : std::string();
      if (child && child->button && childClass == "Button")
        child->button->Draw(*dis);
      else if (child && child->header && childClass == "SysHeader32")
        child->header->Draw(*dis);
      break;
    }
    default: break;
  }
  return Previous(data, h, msg, w, l);
}

LRESULT SkinButtonProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  SkinData* data = SkinDataOf(h);
  if (!data) return SkinPassOn(h, msg, w, l);
  if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;  // a second click presses the button again
  switch (msg) {
    case WM_MOUSEMOVE:
      // Hover is set once per entry, and leave tracking is armed at the same time. A repaint is
      // requested so the button redraws in its hover state.
      if (data->button && !data->button->hover) {
        TrackLeave(h, TME_HOVER | TME_LEAVE);
        data->button->hover = 1;
        InvalidateRect(h, nullptr, TRUE);
      }
      break;
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_SHOWWINDOW:
      if (data->button) data->button->hover = 0;
      InvalidateRect(h, nullptr, TRUE);
      break;
    default: break;
  }
  return Previous(data, h, msg, w, l);
}

LRESULT SkinComboProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  SkinData* data = SkinDataOf(h);
  if (!data) return SkinPassOn(h, msg, w, l);
  switch (msg) {
    case WM_PAINT: {
      // The default paint runs first. The skin frame is then drawn over it through the window DC,
      // which also covers the non-client area.
      LRESULT result = Previous(data, h, msg, w, l);
      if (data->combo) {
        HDC dc = GetWindowDC(h);
        data->combo->Draw(h, dc);
        ReleaseDC(h, dc);
      }
      return result;
    }
    case WM_MOUSEMOVE:
      if (data->combo && !data->combo->hover) {
        data->combo->hover = 1;
        InvalidateRect(h, nullptr, TRUE);
        TrackLeave(h, TME_LEAVE);
      }
      break;
    case WM_MOUSELEAVE:
      if (data->combo) data->combo->hover = 0;
      InvalidateRect(h, nullptr, TRUE);
      break;
    default: break;
  }
  return Previous(data, h, msg, w, l);
}

LRESULT SkinStatusBarProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  SkinData* data = SkinDataOf(h);
  if (!data) return SkinPassOn(h, msg, w, l);
  // The status bar's background colour is set again each time it is shown.
  if (msg == WM_SHOWWINDOW) SendMessage(h, SB_SETBKCOLOR, 0, static_cast<LPARAM>(kSkinColor));
  return Previous(data, h, msg, w, l);
}

LRESULT SkinScrollBarProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  SkinData* data = SkinDataOf(h);
  if (!data) return SkinPassOn(h, msg, w, l);
  // Only size-grip scroll bars are filled, and only within the rectangle of the current paint
  // event. When no paint event is current, nothing is filled. The fill comes before the previous
  // procedure handles the paint.
  if (msg == WM_PAINT && (GetWindowLongPtr(h, GWL_STYLE) & SBS_SIZEGRIP)) {
    if (const QPaintEvent* paint = EventBridge::CurrentPaint(h)) {
      HDC dc = GetDC(h);
      RECT area = RectOf(paint->rect());
      FillRect(dc, &area, g_SkinBrush);
      ReleaseDC(h, dc);
    }
  }
  return Previous(data, h, msg, w, l);
}

}  // namespace shell
