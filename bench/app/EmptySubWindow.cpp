/*
 * Times how long a bare Qt MDI sub-window, holding only a widget that fills itself white, takes
 * from being added to its first paint, and keeps the fastest round that painted. The main window
 * and its MDI area are shown once, untimed, before the rounds, and each round adds, times and
 * deletes its own sub-window.
 */
#include "bench/app/EmptySubWindow.h"

#include "bench/BenchCommon.h"
#include "bench/app/PaintWatch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include <cmath>

namespace {

class BlankGraph : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

}  // namespace

double EmptySubWindowToFirstPaint(int rounds) {
  QMainWindow frame;
  auto* area = new QMdiArea;
  frame.setCentralWidget(area);
  frame.resize(1920, 1080);
  frame.show();
  QApplication::processEvents();
  double best = std::nan("");
  for (int round = 0; round < rounds; ++round) {
    QMdiSubWindow* window = nullptr;
    bool painted = false;
    const double seconds = bench::Seconds([&] {
      PaintWatch watch;
      window = area->addSubWindow(new BlankGraph);
      window->setWindowTitle("long1048576.bin");
      window->resize(845, 442);  // as the program's first waveform window
      window->show();
      painted = watch.WaitForPaintInside(window);
    });
    // A round that never painted has no time to count, as in the open's.
    if (painted && (std::isnan(best) || seconds < best)) best = seconds;
    // Deleting the window and running its events keeps one round's window out of the next round's
    // paints.
    delete window;
    QApplication::processEvents();
  }
  return best;
}
