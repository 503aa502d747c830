// The shipped program: no script drives it, whatever its environment holds.
#include "app/Drive.h"

void StartDrive(CPelmoranApp&) {}
void DriveStartIsOver() {}
bool DriveAnswersBoxes() { return false; }
