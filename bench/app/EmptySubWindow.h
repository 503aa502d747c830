#pragma once
// What the toolkit alone costs before any sample is read: a bare Qt MDI
// area, no program around it, adding a sub-window whose only content is a
// widget filling itself white (a graph with nothing to draw), shown until
// that widget has painted. The least any waveform window can take here.

// Best seconds of `rounds` such windows, each closed again untimed; NaN
// when none painted.
double EmptySubWindowToFirstPaint(int rounds);
