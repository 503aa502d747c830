#pragma once
// Test seams for windows: message boxes, modal and common dialogs answered
// from scripts (one nobody expected is a failure), scripted input into
// controls by id, event pumping.

#include "platform/services/tests/FakeServices.h"
#include "platform/win/UiLanguage.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Dialogs.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowApi.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

// The scripting of the test's FakeServices (platform/services/tests), the
// one fake behind every box and dialog: each class below queues answers on
// the innermost fake alive (GuiTestMain installs one for the whole run; with
// none alive the class brings its own) and, when it goes, fails the test for
// what it expected and never saw.

// Message boxes answered from the queue instead of shown.
class ScriptedBoxes {
 public:
  ScriptedBoxes();
  ~ScriptedBoxes();
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  // The next box is answered with `answer`; a non-empty `textPart` must
  // occur in its text.
  void Expect(int answer, std::string textPart = {});
  // The boxes shown while this script was alive.
  std::vector<MessageBoxCall> Shown() const;
  size_t Pending() const { return fake_->PendingBoxes(); }

 private:
  std::unique_ptr<services::FakeServices> own_;
  services::FakeServices* fake_;
  size_t first_;
};

// Each modal dialog is handed to the next script of the queue once it is
// shown; a dialog the test did not expect, or one its script left open, is a
// failure (and is cancelled).
class ScriptedDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
  void Expect(std::function<void(HWND dialog)> script);

 private:
  std::unique_ptr<services::FakeServices> own_;
  services::FakeServices* fake_;
};

// The common dialogs (file, colour, font, print) answered from a queue: each
// answer fills in the request; an unexpected one fails.
class ScriptedCommonDialogs {
 public:
  ScriptedCommonDialogs();
  ~ScriptedCommonDialogs();
  ScriptedCommonDialogs(const ScriptedCommonDialogs&) = delete;
  ScriptedCommonDialogs& operator=(const ScriptedCommonDialogs&) = delete;
  void Expect(CommonDialogRequest::Kind kind, std::function<void(CommonDialogRequest&)> answer);
  // The common answers: accept with a path or a colour, or cancel.
  void ExpectPath(CommonDialogRequest::Kind kind, std::string path);
  void ExpectColor(COLORREF color);
  void ExpectCancel(CommonDialogRequest::Kind kind);

 private:
  std::unique_ptr<services::FakeServices> own_;
  services::FakeServices* fake_;
};

namespace ui_test {
// The platform's user-interface language for one scope.
class UiLanguageScope {
 public:
  explicit UiLanguageScope(LANGID language) : before_(GetThreadUILanguage()) {
    SetThreadUILanguage(language);
  }
  ~UiLanguageScope() { SetThreadUILanguage(before_); }
  UiLanguageScope(const UiLanguageScope&) = delete;
  UiLanguageScope& operator=(const UiLanguageScope&) = delete;

 private:
  LANGID before_;
};

void Pump();  // runs posted messages and pending events
// One turn of the application's own loop: what waits for it goes (widgets
// deleted later), and a quit asked for while no loop ran (the end of a main
// frame outside the application's Run) is spent; left pending, it would end
// the next loop at once, a menu's or a modal dialog's.
void ReturnToTheLoop();
// Registers a window class of the tests' own by name, procedure and
// background brush (none: the window paints no background).
ATOM RegisterTestClass(const char* name, WNDPROC proc, HBRUSH background = nullptr);
// Shows a top-level window and makes it the active one, so focus moves work.
void ShowActive(HWND window);
void TypeText(HWND control, const QString& text);
void PressKey(HWND control, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
void Click(HWND window, POINT at, Qt::KeyboardModifiers mods = Qt::NoModifier);
void ClickCenter(HWND window, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Press, release, double click, release at a point of the window, as Qt delivers a real double
// click.
void DoubleClick(HWND window, POINT at, Qt::MouseButton button = Qt::LeftButton);
// Presses at a point of the window, moves to a screen point in steps and releases there.
void Drag(HWND window, POINT at, POINT screenTo);
// Moves the focus as the user's Tab or mouse would (a focus move that counts).
void MoveFocus(HWND to);
int Beeps();
// A menu's items as a user reads them: each caption, "* " before a checked
// one, "-" for a separator.
std::vector<std::string> MenuItems(HMENU menu);

// While alive, hands each popup menu that shows to `answer`, queued into the
// loop that runs the menu.
class MenuWatcher : public QObject {
 public:
  explicit MenuWatcher(std::function<void(QMenu*)> answer);
  ~MenuWatcher() override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  std::function<void(QMenu*)> answer_;
};

// What a list shows of one of its rows, read from its pixels: the colour most
// of the row is painted in, and how well its text stands out from it (the
// contrast ratio of the pixel farthest from that colour: 1 when nothing shows,
// 21 for black on white).
struct RowLook {
  QColor background;
  double contrast = 1.0;
};
RowLook LookOfRow(HWND list, int row);
}  // namespace ui_test
