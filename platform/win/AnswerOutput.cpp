/*
 * Flushes a command-line answer and, when buffered output could not be written, reports it on
 * stderr.
 */
#include "platform/win/AnswerOutput.h"

#include <cerrno>
#include <cstring>

bool AnswerWritten(std::FILE* out, const char* program) {
  errno = 0;
  if (std::fflush(out) == 0 && !std::ferror(out)) return true;
  const int error = errno;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
               std::strerror(error ? error : EIO));
  return false;
}
