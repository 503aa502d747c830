#pragma once
// A command-line answer (--help, --version) is given only once it has
// reached its reader: the C library holds it in a buffer, and a full disk or
// a closed pipe shows only when that is written out. A program whose answer
// was lost ends with a failure, not as though it had answered.

#include <cstdio>

// Writes out what `out` holds; false when any of it could not be written,
// after one line on stderr: "<program>: cannot write to standard output:
// <the system's text>".
bool AnswerWritten(std::FILE* out, const char* program);
