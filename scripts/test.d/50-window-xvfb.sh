#!/usr/bin/env bash
# The window layer on a real X display: the sample dialog, the
# multiple-document frame, the skin's button and combo box, the point-list
# dialog with a selected row, the read dialog and the program's main window
# with two waveform windows (in English and in Chinese) run under Xvfb on
# Qt's xcb platform, and their screenshots are written to build/review/ for
# a person to look at. The whole-program journeys run
# there in full, as a user's desktop would run them.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${PELMORAN_BUILD_DIR:-$top/build}"
tests="$build/platform/window/tests/platform_window_tests"
skin="$build/shell/base/tests/shell_tests"
views="$build/waveform/view/tests/waveform_view_tests"
tools="$build/tools/tests/tools_tests"
instrument="$build/instrument/dialogs/tests/instrument_dialogs_tests"
journey="$build/app/tests/pelmoran_journey_tests"
step=50-window-xvfb
source "$top/scripts/steps.sh"
need_tools xvfb-run Xvfb xauth
need_built "$tests" "$skin" "$views" "$tools" "$instrument" "$journey"
xvfb-run -a true 2>/dev/null || missing "an X display (xvfb-run could not start Xvfb)"

review="$build/review"
mkdir -p "$review"
shots="sample-dialog.png mdi-frame.png"
for state in normal hover pressed disabled; do shots="$shots skin-button-$state.png"; done
shots="$shots skin-combo-normal.png skin-combo-hover.png"
# The editor view: a drawn, zoomed waveform window and its print preview.
shots="$shots view-drawn-waveform.png view-print-preview.png"
# The point-list dialog with a selected row, and the read dialog.
shots="$shots point-list-selected-row.png read-CReadWaveDLG.png"
shots="$shots main-window-en.png main-window-zh.png journey2-3-cut.png journey3-5-table-and-print.png journey4-1-imported.png"
for png in $shots; do rm -f "$review/$png"; done
# Runs the tests of program $2 that filter $1 names on a fresh X display,
# writing their pictures to $review; each test named must run.
on_x() {
  QT_QPA_PLATFORM=xcb PELMORAN_REVIEW_PNG_DIR="$review" \
    run_gtest "$1" xvfb-run -a -s "-screen 0 1280x1024x24" "$2"
}
on_x 'SampleDialogTest.ControlsAreRealWidgetsAndTheDialogRenders:FrameworkTest.CommandsReachTheViewOfTheActiveChild:SampleDialogTest.ModalRunTakesTypedValuesOnOk' "$tests"
on_x 'WindowSkin.APushButtonsPixelsFollowTheDrawingRules:WindowSkin.AComboBoxDrawsItsFrameAndDropButton' "$skin"
on_x 'PrintingTest.ADrawnZoomedWaveformWithBothCursorsForReview:PrintingTest.ThePreviewShowsThePageWithoutTheCursorsAndGivesThemBack' "$views"
on_x 'PointListDialogTest.TypedRowsStayInTheTableAndTheSelectedRowReads' "$tools"
on_x 'ReviewRender.*' "$instrument"
on_x '*' "$journey"
for png in $shots; do
  [ -s "$review/$png" ] || { echo "$step: FAILED: $png was not written"; exit 1; }
done
echo "$step: screenshots in $review"
