#pragma once
// This file is not part of the window layer's interface: the application
// style that keeps the style's standard icons once made.

// Wraps the application's style so that each standard icon is made once:
// every MDI child's frame asks for its title-bar icons when it is made, and
// the style would read and decode them from image files again each time.
// Does nothing without a QApplication or when already in place.
void InstallStandardIconCache();
