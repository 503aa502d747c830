// A probe for the include check (cmake/LayerIncludes.cmake), compiled as a
// source of the waveform library: the instrument link stands above the
// waveform store, so this include must be refused. Built only by the test.
#include "instrument/LinkMessages.h"
