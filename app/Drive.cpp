#include "app/Drive.h"

#include "platform/window/Dialog.h"
#include "platform/window/FrameworkClasses.h"
#include "platform/window/ListView.h"
#include "platform/window/Menu.h"
#include "platform/window/View.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowServices.h"
#include "shell/app/PelmoranApp.h"
#include "shell/base/ResourceIds.h"
#include "shell/frame/MainFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kStepGapMs = 200;
constexpr int kSettleMs = 300;
constexpr int kDriveFailedStatus = 3;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A whole decimal number and nothing else.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// The captions of a menu's items in their order, a separator as "-" (the
// items of the menu bar open drop-downs: none is a separator).
std::vector<std::string> ItemTexts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    char text[64] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    texts.emplace_back(GetMenuItemID(menu, i) == 0 ? "-" : text);
  }
  return texts;
}

// "<verb>:<arg>" or "<id>:<rest>" split at the first ':'; the second part
// is empty without one.
std::pair<std::string, std::string> Cut(const std::string& arg) {
  const std::size_t at = arg.find(':');
  if (at == std::string::npos) return {arg, std::string()};
  return {arg.substr(0, at), arg.substr(at + 1)};
}

// A command by its ID_ name, or by number (the framework's own, as the
// window list's); 0 for a name no command has.
UINT CommandOf(const std::string& text) {
  if (const std::optional<int> number = Number(text)) return *number > 0 ? UINT(*number) : 0;
#define PELMORAN_NAMED_COMMAND(name, id) \
  if (text == #name) return id;
  PELMORAN_COMMAND_IDS(PELMORAN_NAMED_COMMAND)
#undef PELMORAN_NAMED_COMMAND
  return 0;
}

// A control of the dialog made from template `templateId` by its IDC_ name
// there, by IDOK or IDCANCEL, or by number; 0 for a name it has not.
int ControlOf(UINT templateId, const std::string& text) {
  if (const std::optional<int> number = Number(text)) return *number;
  if (text == "IDOK") return IDOK;
  if (text == "IDCANCEL") return IDCANCEL;
#define PELMORAN_NAMED_CONTROL(owner, name)                        \
  if (templateId == shell::templates::owner::IDD && text == #name) \
    return shell::templates::owner::name;
  PELMORAN_NAMED_CONTROLS(PELMORAN_NAMED_CONTROL)
#undef PELMORAN_NAMED_CONTROL
  return 0;
}

// The template a dialog was made from; 0 for one the program made otherwise
// (the window list's).
UINT TemplateOf(HWND dialog) {
  const auto* made = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
  return made ? made->m_nIDTemplate : 0;
}

// A modal window as a script names it: its caption, else its template's id
// or, for one made from no template, its class.
std::string NameOf(QWidget* modal) {
  if (const QString title = modal->windowTitle(); !title.isEmpty()) return title.toStdString();
  const HWND handle = HandleOf(modal);
  if (const UINT id = handle && WidgetOf(handle) == modal ? TemplateOf(handle) : 0)
    return "template " + std::to_string(id);
  return modal->metaObject()->className();
}

// What the program receives, as the driver sees it: paint events counted,
// the first mouse press while one is awaited, and the first message box
// shown while one is awaited.
class EventWatch : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // A press a widget ignores travels on to its parents: the first one
    // seen is the widget under the mouse.
    if (event->type() == QEvent::MouseButtonPress && onPress && object->isWidgetType())
      std::exchange(onPress, nullptr)(static_cast<QWidget*>(object));
    if (event->type() == QEvent::Show && onBox)
      if (auto* box = qobject_cast<QMessageBox*>(object)) std::exchange(onBox, nullptr)(box);
    return QObject::eventFilter(object, event);
  }
  long paints = 0;
  std::function<void(QWidget*)> onPress;
  std::function<void(QMessageBox*)> onBox;
};

class Drive {
 public:
  Drive(CPelmoranApp& app, std::vector<std::string> steps) : app_(app), steps_(std::move(steps)) {
    qApp->installEventFilter(&watch_);
  }

  // The start is over: the main window is up, the program waits for its user.
  void StartIsOver() {
    startOver_ = true;
    // The first step keeps its distance from the start's end, as every
    // step from the one before.
    if (first_.isActive()) first_.start(kStepGapMs);
    if (const std::optional<std::size_t> at = std::exchange(waiting_, std::nullopt))
      QTimer::singleShot(kStepGapMs, [this, at] { Run(*at); });
  }

  // The first step, due inside the first box of the start or after it.
  void Begin() {
    first_.setSingleShot(true);
    QObject::connect(&first_, &QTimer::timeout, [this] { Run(0); });
    first_.start(kStepGapMs);
  }

  void Run(std::size_t at) {
    if (at >= steps_.size()) return;
    const auto [verb, arg] = Cut(steps_[at]);
    // A step on the main window that comes due during the start, outside
    // the start's boxes, runs once the start is over.
    if (!startOver_ && NeedsMainWindow(verb) && !QApplication::activeModalWidget()) {
      waiting_ = at;
      return;
    }
    if (verb == "idle" || verb == "awaitclick" || verb == "awaitbox") {
      const std::optional<int> ms = Number(arg);
      if (!ms || *ms < 0) Fail(at, "\"" + arg + "\" is no time in milliseconds");
      if (verb == "idle")
        Idle(*ms, at + 1);
      else if (verb == "awaitclick")
        AwaitClick(*ms, at);
      else
        AwaitBox(*ms, at);
      return;
    }
    // The next step is due before this one runs: a step may open a modal
    // loop, inside which the next one answers it.
    QTimer::singleShot(kStepGapMs, [this, at] { Run(at + 1); });
    const std::string error = Step(verb, arg);
    if (!error.empty()) Fail(at, error);
  }

 private:
  // A script that names what is not there has checked nothing: the run
  // ends at once, with a status no test takes for a clean end.
  [[noreturn]] void Fail(std::size_t at, const std::string& error) const {
    std::fprintf(stderr, "drive: step %zu \"%s\" failed: %s\n", at + 1, steps_[at].c_str(),
                 error.c_str());
    std::_Exit(kDriveFailedStatus);
  }

  // The steps on the dialog or box in front need no main window: they answer
  // the boxes of the start too.
  static bool NeedsMainWindow(const std::string& verb) {
    static const char* const kInFront[] = {"box", "boxtext", "click", "type",
                                           "row", "items",   "idle",  "awaitbox"};
    for (const char* inFront : kInFront)
      if (verb == inFront) return false;
    return true;
  }

  // Runs one step; what is missing for it, or nothing.
  std::string Step(const std::string& verb, const std::string& arg) {
    CMainFrame* frame = app_.MainFrame();
    if (!frame && NeedsMainWindow(verb)) {
      if (QWidget* modal = QApplication::activeModalWidget())
        return "there is no main window yet: the start waits on the dialog in front (" +
               NameOf(modal) + ")";
      return "there is no main window";
    }
    static const char* const kBare[] = {"active", "focus", "close", "closechild",
                                        "float",  "title", "menus", "boxtext"};
    for (const char* bare : kBare)
      if (verb == bare && !arg.empty()) return "the step takes no argument";
    // The desktop lets no input reach a window behind a modal dialog: a
    // step that would act there is one no user can take.
    static const char* const kOnWindows[] = {"cmd",   "open",       "bar",  "activate",
                                             "close", "closechild", "float"};
    for (const char* acting : kOnWindows)
      if (verb == acting)
        if (QWidget* modal = QApplication::activeModalWidget())
          return "the dialog in front (" + NameOf(modal) + ") blocks the main window";
    if (verb == "cmd") {
      const UINT id = CommandOf(arg);
      if (!id) return "\"" + arg + "\" is no command id";
      int handler = 0;  // only asked whether one takes it
      if (!frame->OnCmdMsg(id, int(CN_COMMAND), nullptr, &handler))
        return "no window takes command " + arg;
      frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    } else if (verb == "open") {
      if (!std::filesystem::is_regular_file(arg)) return "there is no file " + arg;
      frame->OpenWaveFile(arg.c_str());
    } else if (verb == "click" || verb == "type" || verb == "row" || verb == "items") {
      return DialogStep(verb, arg);
    } else if (verb == "active") {
      CMDIChildWnd* child = frame->MDIGetActive();
      std::fprintf(stderr, "drive: active %s\n",
                   child ? child->GetWindowTextString().GetString() : "(none)");
    } else if (verb == "focus") {
      std::fprintf(stderr, "drive: focus %s\n", Where(QApplication::focusWidget()).c_str());
    } else if (verb == "box") {
      // The button by its text; texts in each language, between '|'.
      auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return "there is no message box in front";
      const QStringList texts = QString::fromStdString(arg).split('|');
      QStringList shown;
      for (QAbstractButton* button : box->buttons()) {
        if (texts.contains(button->text().remove('&'))) {
          button->click();
          return {};
        }
        shown << button->text();
      }
      return "the message box has no button " + arg + " (it has " + shown.join('|').toStdString() +
             ")";
    } else if (verb == "boxtext") {
      auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return "there is no message box in front";
      std::vector<std::string> lines;
      for (const QString& line : box->text().split('\n')) lines.push_back(line.toStdString());
      ReportTexts("boxtext", lines);
    } else if (verb == "bar") {
      const auto [id, text] = Cut(arg);
      const int field = ControlOf(CBaseDLG::IDD, id);
      QWidget* widget =
          field ? WidgetOf(::GetDlgItem(frame->m_wndCoordinateBar.m_hWnd, field)) : nullptr;
      if (!widget) return "the coordinate bar has no field " + id;
      TypeIntoField(widget, text);
    } else if (verb == "activate") {
      HWND found = nullptr;
      for (HWND w = GetWindow(frame->m_hWndMDIClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindowTextString(w) == arg) found = w;
      if (!found) return "there is no waveform window " + arg;
      frame->MDIActivate(CWnd::FromHandle(found));
    } else if (verb == "close") {
      WidgetOf(frame->m_hWnd)->close();
    } else if (verb == "closechild") {
      CMDIChildWnd* child = frame->MDIGetActive();
      if (!child) return "no waveform window is active";
      child->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (verb == "float") {
      frame->m_wndFloatDlg.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    } else if (verb == "title") {
      ReportTexts("title", {std::string(frame->GetWindowTextString().GetString())});
    } else if (verb == "menus") {
      ReportTexts("menus", ItemTexts(GetMenu(frame->m_hWnd)));
    } else if (verb == "menu") {
      const std::optional<int> k = Number(arg);
      HMENU dropDown = k && *k >= 1 ? GetSubMenu(GetMenu(frame->m_hWnd), *k - 1) : nullptr;
      if (!dropDown) return "the menu bar has no drop-down " + arg;
      ReportTexts("menu", ItemTexts(dropDown));
    } else if (verb == "openerwindow") {
      const std::optional<int> ms = Number(arg);
      if (!ms || *ms < 0) return "\"" + arg + "\" is no time in milliseconds";
      auto* real = dynamic_cast<WindowServices*>(&services::Current());
      if (!real) return "the services in place start no openers";
      real->SetOpenerWindow(std::chrono::milliseconds(*ms));
    } else {
      return "there is no such step";
    }
    return {};
  }

  // The steps on a control of the modal dialog in front.
  static std::string DialogStep(const std::string& verb, const std::string& arg) {
    HWND dialog = HandleOf(QApplication::activeModalWidget());
    if (!dialog) return "there is no dialog in front";
    const auto [id, rest] = Cut(arg);
    const int number = ControlOf(TemplateOf(dialog), id);
    HWND control = number ? GetDlgItem(dialog, number) : nullptr;
    if (!control)
      return "the dialog in front (" + GetWindowTextString(dialog) + ") has no control " + id;
    if (verb == "click") {
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(number), BN_CLICKED),
                    reinterpret_cast<LPARAM>(control));
    } else if (verb == "type") {
      SetDlgItemText(dialog, number, rest.c_str());
    } else if (verb == "row") {
      const std::optional<int> row = rest.empty() ? 0 : Number(rest);
      const int rows = listview::ItemCount(control);
      if (!row || *row < 0 || *row >= rows)
        return "the list " + id + " has no row " + rest + " (it has " + std::to_string(rows) + ")";
      listview::SetItemState(control, -1, 0, LVIS_SELECTED);
      listview::SetItemState(control, *row, LVIS_SELECTED | LVIS_FOCUSED,
                             LVIS_SELECTED | LVIS_FOCUSED);
    } else {
      std::vector<std::string> texts;
      for (int i = 0, n = int(::SendMessage(control, CB_GETCOUNT, 0, 0)); i < n; ++i) {
        std::string text(std::size_t(::SendMessage(control, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1,
                         '\0');
        ::SendMessage(control, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        texts.emplace_back(text.c_str());
      }
      ReportTexts("items " + arg, texts);
    }
    return {};
  }

  // "<class> in <window>": the framework's class of a widget that is a
  // window of its own (its window class when the framework made no object
  // for it), else Qt's class (the frame Qt puts around a waveform window);
  // and the caption of the waveform window holding it, "the main window"
  // for the rest of the frame, or the caption of the window it is in.
  std::string Where(QWidget* widget) {
    if (!widget) return "(none)";
    HWND handle = HandleOf(widget);
    std::string name = widget->metaObject()->className();
    if (handle && WidgetOf(handle) == widget) {
      CWnd* wnd = CWnd::FromHandlePermanent(handle);
      name = wnd ? wnd->GetRuntimeClass()->m_lpszClassName : GetClassNameString(handle);
    }
    CMainFrame* frame = app_.MainFrame();
    if (frame)
      for (HWND w = GetWindow(frame->m_hWndMDIClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        QWidget* outer = WidgetOf(w);
        for (QWidget* up = outer; up; up = up->parentWidget())
          if (up->inherits("QMdiSubWindow")) outer = up;
        if (outer && (outer == widget || outer->isAncestorOf(widget)))
          return name + " in " + GetWindowTextString(w);
      }
    QWidget* top = widget->window();
    if (frame && top == WidgetOf(frame->m_hWnd)) return name + " in the main window";
    return name + " in " + top->windowTitle().toStdString();
  }

  // As the user types into a field: a press, the text over the old, Tab.
  static void TypeIntoField(QWidget* w, const std::string& text) {
    if (w->focusProxy()) w = w->focusProxy();
    const QPointF at = QRectF(w->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, at, w->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(w, &click);
    }
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(w, &all);
    for (const QChar c : QString::fromStdString(text)) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &key);
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
  }

  // "drive: <head> t1|t2|..." on stderr, for the script to read.
  static void ReportTexts(const std::string& head, const std::vector<std::string>& texts) {
    std::string line = "drive: " + head;
    for (std::size_t i = 0; i < texts.size(); ++i) line += (i ? "|" : " ") + texts[i];
    std::fprintf(stderr, "%s\n", line.c_str());
  }

  void Idle(int milliseconds, std::size_t next) {
    QTimer::singleShot(kSettleMs, [this, milliseconds, next] {
      const double cpu = CpuSeconds();
      watch_.paints = 0;
      QTimer::singleShot(milliseconds, [this, milliseconds, next, cpu] {
        std::fprintf(stderr, "drive: idle %d ms cpu %.3f s paints %ld\n", milliseconds,
                     CpuSeconds() - cpu, watch_.paints);
        Run(next);
      });
    });
  }

  // Waits for a click from outside (a user, xdotool), which must come
  // within `limit` ms; the next step follows once the press has settled.
  void AwaitClick(int limit, std::size_t at) {
    awaiting_ = at;
    watch_.onPress = [this, at](QWidget* pressed) {
      awaiting_.reset();
      std::fprintf(stderr, "drive: clicked %s\n", Where(pressed).c_str());
      QTimer::singleShot(kStepGapMs, [this, at] { Run(at + 1); });
    };
    // Where to click, on the screen: a script sees the main window only,
    // not the waveform windows inside it.
    std::string target;
    CMainFrame* frame = app_.MainFrame();
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    CView* view = child ? child->GetActiveView() : nullptr;
    if (QWidget* widget = view ? WidgetOf(view->m_hWnd) : nullptr) {
      const QPoint centre = widget->mapToGlobal(widget->rect().center());
      target = "; the active view's centre is at " + std::to_string(centre.x()) + " " +
               std::to_string(centre.y());
      if (const QPoint box = CloseBoxOnScreen(WidgetOf(child->m_hWnd)); box.x() >= 0)
        std::fprintf(stderr, "drive: the active window's close box is at %d %d\n", box.x(),
                     box.y());
    }
    std::fprintf(stderr, "drive: awaiting a click%s\n", target.c_str());
    QTimer::singleShot(limit, [this, at] {
      if (awaiting_ == at) Fail(at, "no mouse press came");
    });
  }

  // Waits for a message box the program shows at a request from outside (a
  // session manager's), which must come within `limit` ms; the next step
  // answers it.
  void AwaitBox(int limit, std::size_t at) {
    awaiting_ = at;
    std::fputs("drive: awaiting a box\n", stderr);
    auto shown = [this, at](QMessageBox* box) {
      awaiting_.reset();
      std::fprintf(stderr, "drive: box %s\n", box->text().toStdString().c_str());
      QTimer::singleShot(kStepGapMs, [this, at] { Run(at + 1); });
    };
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown(box);
      return;
    }
    watch_.onBox = shown;
    QTimer::singleShot(limit, [this, at] {
      if (awaiting_ == at) Fail(at, "no message box came");
    });
  }

  CPelmoranApp& app_;
  std::vector<std::string> steps_;
  EventWatch watch_;
  std::optional<std::size_t> awaiting_;  // the await step waiting for its event
  std::optional<std::size_t> waiting_;   // the step waiting for the start to be over
  bool startOver_ = false;
  QTimer first_;
};

Drive* g_drive = nullptr;  // lives as long as the program

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find(';', from), text.size());
    if (end > from) out.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

}  // namespace

void StartDrive(CPelmoranApp& app) {
  const char* script = std::getenv("PELMORAN_DRIVE");
  if (!script || !*script || g_drive) return;
  g_drive = new Drive(app, Split(script));
  g_drive->Begin();
}

void DriveStartIsOver() {
  if (g_drive) g_drive->StartIsOver();
}

bool DriveAnswersBoxes() { return g_drive != nullptr; }
