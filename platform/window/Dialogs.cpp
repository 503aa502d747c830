/*
 * Builds dialogs from templates, converting dialog units to pixels with the font's base units, and
 * runs them modally on a nested Qt event loop. A map keyed by window handle holds each dialog's
 * units, font, end flag, result and running loop; StateOf checks an entry against the handle's
 * current widget so a reused handle does not inherit it. CreateDialogFromTemplate makes the hidden
 * window, records its state, creates the controls and sends WM_INITDIALOG. RunModalDialog then
 * centres and shows the dialog and runs the loop until EndDialog or Forget exits it, destroys the
 * window and returns the stored result. A pre-translate filter passes key-downs through
 * IsDialogMessage for whichever dialog owns the target window.
 */
#include "platform/window/Dialogs.h"

#include "platform/services/Services.h"
#include "platform/win/NeverDestroyed.h"
#include "platform/window/Cursors.h"
#include "platform/window/DispatchGuard.h"
#include "platform/window/EventBridge.h"
#include "platform/window/Gdi.h"
#include "platform/window/StandardControls.h"
#include "platform/window/WindowServices.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace dialog_detail {
const char* DialogProcProperty();
}

namespace {
struct DialogState {
  const QWidget* widget = nullptr;  // tells the dialog from a later window given the same handle
  int baseX = 6, baseY = 13;        // dialog base units of the dialog's font
  HFONT font = nullptr;             // owned by a DialogFont on the dialog's widget
  // Set by EndDialog; when the procedure ends the dialog during WM_INITDIALOG, RunModalDialog
  // finds it already true and skips the loop.
  bool ended = false;
  INT_PTR result = 0;
  // Points at the QEventLoop on RunModal's stack, or null; EndDialog and Forget exit it so the
  // modal call returns.
  QEventLoop* loop = nullptr;
  // RunModalDialog centres only while the widget is still here, so a procedure that moved the
  // window during WM_INITDIALOG keeps its position.
  QPoint made;  // where the dialog was before WM_INITDIALOG
};

std::map<HWND, DialogState>& States() {
  static win_detail::NeverDestroyed<std::map<HWND, DialogState>> states;
  return *states;
}

// A destroyed dialog's state lasts until its widget goes, which Qt defers;
// a window created meanwhile may get the same handle and is not that dialog.
DialogState* StateOf(HWND dialog) {
  auto it = States().find(dialog);
  if (it == States().end()) return nullptr;
  const QWidget* live = WidgetOf(dialog);
  // With no widget found, the entry is still returned, so calls made while the widget is going
  // still see the dialog; only a different live widget means the handle was reused.
  return live && live != it->second.widget ? nullptr : &it->second;
}

// The dialog's font goes with its widget, so WM_GETFONT's answer stays good
// for as long as the dialog lives and nothing else has to free it.
class DialogFont : public QObject {
 public:
  // The dialog's widget is the QObject parent, so Qt deletes this with the widget and the
  // destructor frees the font.
  DialogFont(QWidget* owner, HFONT font) : QObject(owner), font_(font) {}
  ~DialogFont() override { DeleteObject(font_); }
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

 private:
  HFONT font_;
};

// Frees the font if creation fails before a DialogFont takes it.
struct FontDeleter {
  void operator()(HFONT f) const { DeleteObject(f); }
};

// The platform's rule: horizontal units are a quarter of the font's average
// character width, vertical units an eighth of its height. Measured once a
// font: laying out the alphabet costs as much as making a few controls.
void MeasureFont(DialogState& s, const QFont& font) {
  static win_detail::NeverDestroyed<std::map<QString, std::pair<int, int>>> measured;
  // font.key() tells fonts apart, so each distinct font is measured once and later dialogs reuse
  // the stored pair.
  auto [it, added] = measured->try_emplace(font.key());
  if (added) {
    QFontMetrics fm(font);
    static const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Example: an alphabet 312 pixels wide gives 312 / 26 = 12, then (12 + 1) / 2 = 6 for baseX;
    // baseY is the font's line height.
    it->second = {(fm.horizontalAdvance(alphabet) / 26 + 1) / 2, fm.height()};
  }
  s.baseX = it->second.first;
  s.baseY = it->second.second;
}

RECT ToPixels(const DialogState& s, int x, int y, int cx, int cy) {
  // Right and bottom come from converting x + cx and y + cy as a whole, so controls that touch in
  // dialog units touch in pixels. Example: baseX 6, x 10, cx 50 gives left MulDiv(10, 6, 4) = 15
  // and right MulDiv(60, 6, 4) = 90.
  return RECT{MulDiv(x, s.baseX, 4), MulDiv(y, s.baseY, 8), MulDiv(x + cx, s.baseX, 4),
              MulDiv(y + cy, s.baseY, 8)};
}

// Releases the dialog's bookkeeping when its widget goes.
void Forget(HWND dialog, const QWidget* widget) {
  auto it = States().find(dialog);
  // The widget check keeps a late destroyed signal from an earlier dialog from erasing the entry
  // of a newer dialog with the same handle.
  if (it == States().end() || it->second.widget != widget) return;
  // A modal call still waiting on this dialog returns once its loop exits.
  if (it->second.loop) it->second.loop->exit();
  States().erase(it);
}

bool IsPushButton(HWND h) {
  if (GetClassNameString(h) != "Button") return false;
  DWORD type = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)) & BS_TYPEMASK;
  // Return on a focused push button clicks that button; check boxes, radios and group boxes fall
  // through to the default button.
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

void Command(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  // A disabled button beeps instead of clicking; an id with no control still sends WM_COMMAND with
  // a null handle, so IDOK and IDCANCEL reach the procedure without buttons.
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

const bool registered = [] {
  // Runs during static initialization; each message first goes to the dialog that owns its target
  // window and is consumed when IsDialogMessage handles it.
  EventBridge::AddPreTranslateFilter([](MSG& msg) {
    HWND dialog = OwningDialog(msg.hwnd);
    return dialog && IsDialogMessage(dialog, &msg);
  });
  return true;
}();
}  // namespace

HWND OwningDialog(HWND window) {
  // Climbs the parent chain, so a control inside a nested child window still finds its dialog;
  // null when no ancestor is a dialog.
  for (HWND h = window; h; h = GetParent(h))
    if (StateOf(h)) return h;
  return nullptr;
}

HWND CreateDialogFromTemplate(const DialogTemplate& tmpl, HWND parent, DLGPROC proc, LPARAM init,
                              const std::function<void(HWND)>& attach) {
  (void)registered;
  RegisterStandardControls();
  DialogState state;
  LOGFONT lf{};
  // Point size to pixel height at 96 dpi, negative to ask for character height: 8 points gives
  // -MulDiv(8, 96, 72) = -11.
  lf.lfHeight = -MulDiv(tmpl.fontPoints, 96, 72);
  // The LOGFONT is zeroed and one byte is left unwritten, so a truncated face name stays
  // terminated.
  std::strncpy(lf.lfFaceName, tmpl.fontFace.c_str(), sizeof(lf.lfFaceName) - 1);
  std::unique_ptr<GdiObject, FontDeleter> font(CreateFontIndirect(&lf));
  state.font = font.get();
  MeasureFont(state, state.font->font);

  RECT frame = ToPixels(state, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  // Created hidden so the controls and WM_INITDIALOG run before the user sees anything; shown at
  // the end only if the template asked.
  DWORD style = tmpl.style & ~WS_VISIBLE;
  HWND dialog = CreateWindowEx(0, "#32770", tmpl.caption.c_str(), style, frame.left, frame.top,
                               frame.right - frame.left, frame.bottom - frame.top, parent, nullptr,
                               nullptr, nullptr);
  if (!dialog) return nullptr;
  // From here the unique_ptr no longer frees the font; the widget's DialogFont does.
  new DialogFont(WidgetOf(dialog), font.release());  // owned by the widget
  // An entry left for this handle belongs to an earlier dialog whose widget has not gone yet;
  // dropping it exits that dialog's loop before the new state replaces it.
  if (auto stale = States().find(dialog); stale != States().end())
    Forget(dialog, stale->second.widget);
  state.widget = WidgetOf(dialog);
  state.made = state.widget->pos();
  States()[dialog] = state;
  // The #32770 window procedure reads this property and calls the procedure before its own
  // handling.
  if (proc) SetProp(dialog, dialog_detail::DialogProcProperty(), reinterpret_cast<HANDLE>(proc));
  QObject::connect(WidgetOf(dialog), &QObject::destroyed,
                   [dialog, widget = state.widget] { Forget(dialog, widget); });
  WidgetOf(dialog)->setFont(state.font->font);
  if (attach) attach(dialog);
  // attach may destroy the dialog, in which case creation reports failure.
  if (!IsWindow(dialog)) return nullptr;

  EventBridge::SetNotificationsHeld(dialog, true);
  HWND firstTab = nullptr;
  for (const auto& c : tmpl.controls) {
    RECT r = ToPixels(state, c.x, c.y, c.cx, c.cy);
    HWND control =
        CreateWindowEx(0, c.className.c_str(), c.text.c_str(), c.style, r.left, r.top,
                       r.right - r.left, r.bottom - r.top, dialog,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr, nullptr);
    if (!control) continue;  // an unknown class leaves a gap, as the platform's dialog would fail
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    // The first enabled tab stop is WM_INITDIALOG's wParam and takes focus if the procedure
    // returns nonzero.
    if (!firstTab && (c.style & WS_TABSTOP) && !(c.style & WS_DISABLED)) firstTab = control;
  }
  SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  LRESULT focusDefault = 0;
  DispatchGuard::RunGuarded([&] {
    focusDefault = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), init);
  });
  if (!IsWindow(dialog)) return nullptr;
  EventBridge::SetNotificationsHeld(dialog, false);
  if (focusDefault && firstTab) SetFocus(firstTab);
  if (tmpl.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

HWND CreateDialogParam(HINSTANCE, UINT templateId, HWND parent, DLGPROC proc, LPARAM init) {
  const DialogTemplate* tmpl = resources::Dialog(templateId);
  return tmpl ? CreateDialogFromTemplate(*tmpl, parent, proc, init) : nullptr;
}

namespace {
// Centred over the owner's window rectangle (one hidden or minimised does
// not count), kept on the screen.
void CenterOnOwner(HWND dialog, HWND owner) {
  QWidget* w = WidgetOf(dialog);
  while (owner && (GetWindowLongPtr(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  if (owner && (!IsWindowVisible(owner) || WidgetOf(owner)->isMinimized())) owner = nullptr;
  QScreen* screen = (owner ? WidgetOf(owner) : w)->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  RECT mine{}, theirs{};
  GetWindowRect(dialog, &mine);
  if (owner)
    GetWindowRect(owner, &theirs);
  else
    theirs = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  const int cx = mine.right - mine.left, cy = mine.bottom - mine.top;
  int x = (theirs.left + theirs.right) / 2 - cx / 2, y = (theirs.top + theirs.bottom) / 2 - cy / 2;
  if (!area.isEmpty()) {
    // Kept on screen: area 0 to 1919 wide and cx 400 turn x 1700 into min(1700, 1520) = 1520.
    x = std::max(area.left(), std::min(x, area.right() + 1 - cx));
    y = std::max(area.top(), std::min(y, area.bottom() + 1 - cy));
  }
  // Moved by the difference, so that a frame the desktop adds around the
  // window (known once it is shown) does not shift it.
  w->move(w->pos() + QPoint(x - mine.left, y - mine.top));
}
}  // namespace

INT_PTR RunModalDialog(HWND dialog, HWND defaultOwner) {
  DialogState* s = StateOf(dialog);
  if (!s) return -1;
  if (!s->ended) {
    QWidget* w = WidgetOf(dialog);
    w->setWindowModality(Qt::ApplicationModal);
    // Only top-level dialogs still where creation put them are centred.
    const bool centre = !(GetWindowLongPtr(dialog, GWL_STYLE) & WS_CHILD) && w->pos() == s->made;
    HWND owner = GetParent(dialog) ? GetParent(dialog) : defaultOwner;
    if (centre) CenterOnOwner(dialog, owner);
    ShowWindow(dialog, SW_SHOW);
    // Centred again after showing, since the window rectangle can change once the desktop adds its
    // frame.
    if (centre) CenterOnOwner(dialog, owner);
    DispatchGuard::RunGuarded([&] { services::Current().RunModal(dialog); });
    // A loop that exits without EndDialog ends the dialog as IDCANCEL.
    if (!DialogHasEnded(dialog)) EndDialog(dialog, IDCANCEL);
  }
  // Looked up again because Forget may have erased the entry during the loop; then the result is
  // -1.
  s = StateOf(dialog);
  INT_PTR result = s ? s->result : -1;
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc,
                       LPARAM init) {
  HWND dialog = CreateDialogParam(instance, templateId, parent, proc, init);
  // -1 also when the template is missing or creation fails.
  return dialog ? RunModalDialog(dialog) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* s = StateOf(dialog);
  if (!s) return FALSE;
  s->ended = true;
  s->result = result;
  // Only hidden here; RunModalDialog destroys the window after the loop.
  ShowWindow(dialog, SW_HIDE);
  if (s->loop) s->loop->exit();
  return TRUE;
}

bool DialogHasEnded(HWND dialog) {
  DialogState* s = StateOf(dialog);
  // A dialog without state counts as ended, so RunModal starts no loop for it.
  return !s || s->ended;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  DialogState* s = StateOf(dialog);
  if (!s || !rect) return FALSE;
  *rect = ToPixels(*s, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return TRUE;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  // Only key-downs are consumed; all other messages carry on normally.
  if (!msg || msg->message != WM_KEYDOWN || !StateOf(dialog)) return FALSE;
  if (msg->wParam == VK_ESCAPE) {
    Command(dialog, IDCANCEL);
    return TRUE;
  }
  if (msg->wParam != VK_RETURN) return FALSE;
  HWND focus = msg->hwnd;
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(focus, GWL_STYLE));
  // A multiline edit that wants Return keeps the key.
  if (GetClassNameString(focus) == "Edit" && (style & ES_MULTILINE) && (style & ES_WANTRETURN))
    return FALSE;
  if (IsPushButton(focus) && GetParent(focus) == dialog) {
    Command(dialog, GetDlgCtrlID(focus));
    return TRUE;
  }
  // DM_GETDEFID's low word is the default button's id, IDOK when no default push button exists.
  Command(dialog, LOWORD(static_cast<DWORD_PTR>(SendMessage(dialog, DM_GETDEFID, 0, 0))));
  return TRUE;
}

void WindowServices::RunModal(HWND dialog) {
  if (DialogHasEnded(dialog)) return;
  QEventLoop loop;
  StateOf(dialog)->loop = &loop;
  // Held for exactly as long as the loop runs.
  cursor_detail::ModalPointer pointer;
  loop.exec();
  // Looked up again since Forget may have erased the entry while the loop ran.
  if (DialogState* still = StateOf(dialog)) still->loop = nullptr;
}
