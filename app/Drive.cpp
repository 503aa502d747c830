#include "app/Drive.h"

#include "platform/window/ListView.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowApi.h"
#include "shell/app/PelmoranApp.h"
#include "shell/frame/MainFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kStepGapMs = 200;
constexpr int kSettleMs = 300;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(object, event);
  }
  long count = 0;
};

class Drive {
 public:
  Drive(CPelmoranApp& app, std::vector<std::string> steps) : app_(app), steps_(std::move(steps)) {
    qApp->installEventFilter(&paints_);
  }

  void Run(std::size_t at) {
    if (at >= steps_.size()) return;
    const std::string& step = steps_[at];
    const std::size_t colon = step.find(':');
    const std::string verb = step.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : step.substr(colon + 1);
    if (verb == "idle") {
      Idle(std::atoi(arg.c_str()), at + 1);
      return;
    }
    // The next step is due before this one runs: a step may open a modal
    // loop, inside which the next one answers it.
    QTimer::singleShot(kStepGapMs, [this, at] { Run(at + 1); });
    CMainFrame* frame = app_.MainFrame();
    if (!frame) return;
    if (verb == "cmd") {
      frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(std::atoi(arg.c_str())), 0);
    } else if (verb == "open") {
      frame->OpenWaveFile(arg.c_str());
    } else if (verb == "click") {
      HWND dialog = HandleOf(QApplication::activeModalWidget());
      const int id = std::atoi(arg.c_str());
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    } else if (verb == "type") {
      const std::size_t at = arg.find(':');
      SetDlgItemText(HandleOf(QApplication::activeModalWidget()), std::atoi(arg.c_str()),
                     at == std::string::npos ? "" : arg.c_str() + at + 1);
    } else if (verb == "row") {
      const std::size_t at = arg.find(':');
      HWND list = GetDlgItem(HandleOf(QApplication::activeModalWidget()), std::atoi(arg.c_str()));
      const int row = at == std::string::npos ? 0 : std::atoi(arg.c_str() + at + 1);
      listview::SetItemState(list, -1, 0, LVIS_SELECTED);
      listview::SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else if (verb == "active") {
      CMDIChildWnd* child = frame->MDIGetActive();
      std::fprintf(stderr, "drive: active %s\n",
                   child ? child->GetWindowTextString().GetString() : "(none)");
    } else if (verb == "items") {
      HWND dialog = HandleOf(QApplication::activeModalWidget());
      const int id = std::atoi(arg.c_str());
      std::vector<std::string> texts;
      for (int i = 0, n = int(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0)); i < n; ++i) {
        std::string text(
            std::size_t(SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, '\0');
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, WPARAM(i),
                           reinterpret_cast<LPARAM>(text.data()));
        texts.emplace_back(text.c_str());
      }
      ReportTexts("items " + arg, texts);
    } else if (verb == "box") {
      // The button by its text; texts in each language, between '|'.
      const QStringList texts = QString::fromStdString(arg).split('|');
      if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()))
        for (QAbstractButton* button : box->buttons())
          if (texts.contains(button->text().remove('&'))) {
            button->click();
            break;
          }
    } else if (verb == "bar") {
      const std::size_t at = arg.find(':');
      TypeIntoField(::GetDlgItem(frame->m_wndCoordinateBar.m_hWnd, std::atoi(arg.c_str())),
                    at == std::string::npos ? std::string() : arg.substr(at + 1));
    } else if (verb == "activate") {
      HWND found = nullptr;
      for (HWND w = GetWindow(frame->m_hWndMDIClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindowTextString(w) == arg) found = w;
      if (found)
        frame->MDIActivate(CWnd::FromHandle(found));
      else
        std::fprintf(stderr, "drive: no window %s\n", arg.c_str());
    } else if (verb == "close") {
      WidgetOf(frame->m_hWnd)->close();
    } else if (verb == "closechild") {
      if (CMDIChildWnd* child = frame->MDIGetActive())
        child->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (verb == "float") {
      frame->m_wndFloatDlg.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    } else if (verb == "title") {
      ReportTexts("title", {std::string(frame->GetWindowTextString().GetString())});
    } else if (verb == "menus") {
      std::vector<std::string> texts;
      HMENU bar = GetMenu(frame->m_hWnd);
      for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
        char text[64] = {};
        GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.emplace_back(text);
      }
      ReportTexts("menus", texts);
    } else {
      std::fprintf(stderr, "drive: unknown step %s\n", step.c_str());
    }
  }

 private:
  // As the user types into a field: a press, the text over the old, Tab.
  static void TypeIntoField(HWND field, const std::string& text) {
    QWidget* w = WidgetOf(field);
    if (!w) return;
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
      paints_.count = 0;
      QTimer::singleShot(milliseconds, [this, milliseconds, next, cpu] {
        std::fprintf(stderr, "drive: idle %d ms cpu %.3f s paints %ld\n", milliseconds,
                     CpuSeconds() - cpu, paints_.count);
        Run(next);
      });
    });
  }

  CPelmoranApp& app_;
  std::vector<std::string> steps_;
  PaintCounter paints_;
};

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
  if (!script || !*script) return;
  static Drive* drive = new Drive(app, Split(script));  // lives as long as the program
  QTimer::singleShot(kStepGapMs, [] { drive->Run(0); });
}
