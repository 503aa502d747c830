/*
 * Implements the scripted answers and input helpers the window tests share. The three Scripted
 * classes each take a fake from FakeFor, queue answers on it through Expect, and in their
 * destructors fail the test for any answer still queued, then discard it. The ui_test helpers look
 * up the Qt widget behind a handle with WidgetOf and drive it with QTest input or event pumping.
 * LookOfRow reads a list row back from a grab of its widget. MenuWatcher filters every application
 * event while it lives.
 */
#include "UiTestKit.h"

#include "platform/window/ListView.h"
#include "platform/window/Menu.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <map>
#include <gtest/gtest.h>

namespace window_beeps {
extern std::atomic<int> count;
}

namespace {
// The innermost fake alive, or one of the script's own when there is none.
services::FakeServices* FakeFor(std::unique_ptr<services::FakeServices>& own) {
  // The fake made here is kept alive by the caller's own_ member; Active() is read again
  // afterwards, so the pointer returned is whatever the fake reports as active once it exists.
  if (!services::FakeServices::Active()) own = std::make_unique<services::FakeServices>();
  return services::FakeServices::Active();
}
}  // namespace

// own_ is declared before fake_, so it is already constructed when FakeFor assigns it. first_
// records how many boxes the fake had logged, so Shown reports only later ones.
ScriptedBoxes::ScriptedBoxes() : fake_(FakeFor(own_)), first_(fake_->Boxes().size()) {}

ScriptedBoxes::~ScriptedBoxes() {
  EXPECT_EQ(fake_->PendingBoxes(), 0u) << "expected message box(es) never appeared";
  // Leftover answers are dropped so they cannot answer a box raised after this script is gone.
  fake_->DropPendingBoxes();
}

void ScriptedBoxes::Expect(int answer, std::string textPart) {
  fake_->ExpectBox(answer, std::move(textPart));
}

std::vector<MessageBoxCall> ScriptedBoxes::Shown() const {
  const auto& all = fake_->Boxes();
  // min keeps the start inside the log if it has shrunk: with first_ 3 and a log of 2, the range
  // is empty.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first_, all.size())), all.end()};
}

ScriptedDialogs::ScriptedDialogs() : fake_(FakeFor(own_)) {}

ScriptedDialogs::~ScriptedDialogs() {
  EXPECT_EQ(fake_->PendingModals(), 0u) << "expected dialog(s) never opened";
  fake_->DropPendingModals();
}

void ScriptedDialogs::Expect(std::function<void(HWND)> script) {
  // After the test's script runs, the pump delivers any messages it posted to end the dialog; only
  // then is the dialog checked for still being open.
  fake_->ExpectModal([script = std::move(script)](HWND dialog) {
    script(dialog);
    ui_test::Pump();
    if (!DialogHasEnded(dialog)) ADD_FAILURE() << "the dialog is still open after its script";
  });
}

ScriptedCommonDialogs::ScriptedCommonDialogs() : fake_(FakeFor(own_)) {}

ScriptedCommonDialogs::~ScriptedCommonDialogs() {
  EXPECT_EQ(fake_->PendingCommonDialogs(), 0u) << "expected common dialog(s) never opened";
  fake_->DropPendingCommonDialogs();
}

void ScriptedCommonDialogs::Expect(CommonDialogRequest::Kind kind,
                                   std::function<void(CommonDialogRequest&)> answer) {
  fake_->ExpectCommonDialog(kind, std::move(answer));
}

void ScriptedCommonDialogs::ExpectPath(CommonDialogRequest::Kind kind, std::string path) {
  Expect(kind, [path](CommonDialogRequest& r) {
    r.accepted = true;
    r.path = path;
  });
}

void ScriptedCommonDialogs::ExpectColor(COLORREF color) {
  Expect(CommonDialogRequest::Kind::Color, [color](CommonDialogRequest& r) {
    r.accepted = true;
    r.color = color;
  });
}

void ScriptedCommonDialogs::ExpectCancel(CommonDialogRequest::Kind kind) {
  Expect(kind, [](CommonDialogRequest& r) { r.accepted = false; });
}

namespace ui_test {

ATOM RegisterTestClass(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  wc.hbrBackground = background;
  // Only the procedure, name and brush are set before the class is registered; the atom or failure
  // comes straight from RegisterClass.
  return RegisterClass(&wc);
}

namespace {
QWidget* Target(HWND control) {
  QWidget* w = WidgetOf(control);
  if (!w) return nullptr;
  // Composite controls take keys in their focus proxy (an editable combo's line edit).
  return w->focusProxy() ? w->focusProxy() : w;
}
}  // namespace

void Pump() {
  // Several rounds let events posted while handling the first round run as well.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void ReturnToTheLoop() {
  // The zero timer is queued before exec starts, so exec runs one turn of its loop, handling
  // whatever waits for it, then exits with 0.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

void ShowActive(HWND window) {
  ShowWindow(window, SW_SHOW);
  if (QWidget* w = WidgetOf(window)) {
    // The widget's top-level window is made active before the pump, so focus and key events reach
    // it.
    QApplication::setActiveWindow(w->window());
    w->activateWindow();
  }
  Pump();
}

void TypeText(HWND control, const QString& text) {
  if (QWidget* w = Target(control)) QTest::keyClicks(w, text);
}

void PressKey(HWND control, int qtKey, Qt::KeyboardModifiers mods) {
  if (QWidget* w = Target(control)) QTest::keyClick(w, static_cast<Qt::Key>(qtKey), mods);
}

void Click(HWND window, POINT at, Qt::KeyboardModifiers mods) {
  QWidget* w = WidgetOf(window);
  if (!w) return;
  // The click lands on the innermost widget under the point, as a real one does.
  QPoint p(at.x, at.y);
  QWidget* target = w->childAt(p);
  if (!target) target = w;
  QTest::mouseClick(target, Qt::LeftButton, mods, target->mapFrom(w, p));
}

void ClickCenter(HWND window, Qt::KeyboardModifiers mods) {
  if (QWidget* w = WidgetOf(window)) QTest::mouseClick(w, Qt::LeftButton, mods, w->rect().center());
}

namespace {
QWidget* TargetAt(HWND window, QPoint* p) {
  QWidget* w = WidgetOf(window);
  if (!w) return nullptr;
  QWidget* target = w->childAt(*p);
  if (!target) target = w;
  *p = target->mapFrom(w, *p);
  return target;
}
}  // namespace

void DoubleClick(HWND window, POINT at, Qt::MouseButton button) {
  QPoint p(at.x, at.y);
  QWidget* target = TargetAt(window, &p);
  if (!target) return;
  // Qt's double click takes the place of the second press.
  QTest::mousePress(target, button, {}, p);
  QTest::mouseRelease(target, button, {}, p);
  QTest::mouseDClick(target, button, {}, p);
  QTest::mouseRelease(target, button, {}, p);
}

void Drag(HWND window, POINT at, POINT screenTo) {
  QPoint p(at.x, at.y);
  QWidget* target = TargetAt(window, &p);
  if (!target) return;
  QTest::mousePress(target, Qt::LeftButton, {}, p);
  const QPoint from = target->mapToGlobal(p);
  const QPoint to(screenTo.x, screenTo.y);
  // Each step is a quarter of the way, computed in screen coordinates: from (0,0) to (100,40),
  // step 2 moves to (50,20).
  for (int step = 1; step <= 4; ++step)
    QTest::mouseMove(target, target->mapFromGlobal(from + (to - from) * step / 4));
  QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(to));
}

void MoveFocus(HWND to) {
  QWidget* w = Target(to);
  if (!w) return;
  // The active window is switched only when it differs, so focus within an already active window
  // moves without reactivation.
  if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
  w->setFocus(Qt::TabFocusReason);
}

int Beeps() { return window_beeps::count.load(); }
}  // namespace ui_test

namespace ui_test {
namespace {
double Luminance(QColor c) {
  auto linear = [](double v) {
    v /= 255.0;
    // Relative luminance: each channel is linearised from 0..255 before weighting.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Lighter over darker, each plus 0.05: white on black gives 1.05 / 0.05 = 21, equal colours give
  // 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

RowLook LookOfRow(HWND list, int row) {
  RowLook look;
  QWidget* widget = WidgetOf(list);
  if (!widget) return look;
  // The inside of each cell, clear of grid lines and focus frames.
  std::vector<RECT> cells;
  // Each column's subitem rectangle is sampled; a row with none falls back to its whole item
  // rectangle.
  for (int c = 0; c < listview::ColumnCount(list); ++c)
    if (RECT r{}; listview::SubItemRect(list, row, c, &r)) cells.push_back(r);
  if (RECT r{}; cells.empty() && listview::ItemRect(list, row, &r)) cells.push_back(r);
  const QImage image = widget->grab().toImage();
  std::map<QRgb, int> counts;
  for (const RECT& r : cells) {
    // Three pixels are cut from every side and the rest clipped to the image: a cell of 0,0,100,20
    // samples QRect(3,3,94,14).
    const QRect inside =
        QRect(r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6) & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        ++counts[image.pixel(x, y) | 0xff000000u];
  }
  if (counts.empty()) return look;
  // The most frequent colour wins; on a tie max_element keeps the first, the lowest QRgb.
  look.background =
      QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                      })->first);
  for (const auto& [rgb, n] : counts)
    look.contrast = std::max(look.contrast, Contrast(QColor::fromRgb(rgb), look.background));
  return look;
}

std::vector<std::string> MenuItems(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const bool checked = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED;
    // An item whose ID is 0 is shown as "-" in place of its text; captions are read into 64 bytes.
    items.push_back(std::string(checked ? "* " : "") + (GetMenuItemID(menu, i) == 0 ? "-" : text));
  }
  return items;
}

MenuWatcher::MenuWatcher(std::function<void(QMenu*)> answer) : answer_(std::move(answer)) {
  qApp->installEventFilter(this);
}

MenuWatcher::~MenuWatcher() { qApp->removeEventFilter(this); }

bool MenuWatcher::eventFilter(QObject* object, QEvent* event) {
  if (auto* menu = qobject_cast<QMenu*>(object); menu && event->type() == QEvent::Show)
    QMetaObject::invokeMethod(
        this,
        [this, menu = QPointer<QMenu>(menu)] {
          if (menu && menu->isVisible()) answer_(menu);
        },
        Qt::QueuedConnection);
  // Returning false lets every event, Show included, reach its object unchanged.
  return false;
}
}  // namespace ui_test
