#pragma once
// The widget of a window class without a Qt control of its own (frames,
// views, dialogs, hosted controls): its own painting is the platform's
// default, the background of its class.

#include "platform/window/WindowSide.h"

#include "platform/window/WinUser.h"

#include <QWidget>

class WindowWidget : public QWidget {
 public:
  WindowWidget(HWND window, QWidget* parent);

  // Whether the window covers its whole area each time it paints: its erase
  // fills it with the class background (a dialog's always does). Qt then
  // paints nothing of the windows behind it there, as the platform draws
  // nothing under a window. Again for every window of a class whose
  // background changes.
  static void UpdateOpacity(HWND window);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND window_;
};
