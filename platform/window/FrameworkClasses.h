#pragma once
// This file is not part of the window layer's interface: the window classes
// of frames, views and the MDI client, registered on first use.

#include "platform/window/WindowSide.h"

#include "platform/window/WinUser.h"

class QPoint;
class QWidget;

void RegisterFrameworkClasses();
// The outer widget that carries a window's geometry (an MDI child's sub-window).
QWidget* OuterWidget(QWidget* widget);
// Takes away the outer widget of a window being destroyed (its own widget
// goes with it): an MDI child's sub-window is kept, hidden, for the next
// child of its MDI client where it can be.
void EndOuterWidget(QWidget* outer);
// Shows the sub-window of a document window made hidden, as its frame is shown.
void ShowOuterWidget(QWidget* widget);
// Where the close box of an MDI child's sub-window is on the screen (the
// centre of the button its style draws there); (-1, -1) for a widget
// without one. For tests and scripts that click it as a user does.
QPoint CloseBoxOnScreen(QWidget* widget);
