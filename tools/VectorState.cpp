/*
 * Clears the upper vector register halves only when the processor reports AVX, checked once at
 * load; other architectures get an empty function.
 */
#include "tools/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
namespace {
__attribute__((target("avx"))) void ZeroUpper() { __builtin_ia32_vzeroupper(); }
const bool kHasAvx = __builtin_cpu_supports("avx");
}  // namespace

namespace tools {

void ClearUpperVectorState() {
  if (kHasAvx) ZeroUpper();
}

}  // namespace tools
#else
namespace tools {

void ClearUpperVectorState() {}

}  // namespace tools
#endif
