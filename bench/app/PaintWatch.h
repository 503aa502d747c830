#pragma once
// Notes the widgets that paint while it lives, so that a benchmark can stop
// its clock at the first paint inside a window.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class PaintWatch : public QObject {
 public:
  PaintWatch() { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  // Runs the events as the program's loop runs them until a widget inside
  // `window` has painted (true) or a minute has gone by (false). Within:
  // `widget` itself counts too (a control whose own paint shows the result,
  // such as a dialog's graph).
  bool WaitForPaintInside(QWidget* window) const { return WaitFor(window, false); }
  bool WaitForPaintWithin(QWidget* widget) const { return WaitFor(widget, true); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      if (auto* widget = qobject_cast<QWidget*>(watched)) painted_.emplace_back(widget);
    return false;
  }

 private:
  bool Painted(QWidget* window, bool itself) const {
    for (const QPointer<QWidget>& w : painted_)
      if (w && ((itself && w == window) || (w != window && window->isAncestorOf(w)))) return true;
    return false;
  }
  bool WaitFor(QWidget* window, bool itself) const {
    QElapsedTimer limit;
    limit.start();
    while (!Painted(window, itself)) {
      if (limit.elapsed() >= 60000) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
  }

  std::vector<QPointer<QWidget>> painted_;
};
