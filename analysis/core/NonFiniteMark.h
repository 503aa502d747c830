#pragma once
// A check for numbers that are not finite, made as an OR over the samples.
// Adding one to an all-ones exponent carries into the sign bit, so the OR of
// every sample's mark has its top bit set when one of them is infinite or
// not a number: a reduction the compiler turns into vector code, and a few
// instructions that hide in a recursion's latency, unlike a test per sample.
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace SgCore {

// The bits a mark of a T (float or double) is made of.
template <class T>
using NonFiniteBits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;

// Sample x's mark, to be OR-ed with the others'.
template <class T>
inline NonFiniteBits<T> NonFiniteMark(T x) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
  using U = NonFiniteBits<T>;
  constexpr int kMantissa = std::is_same_v<T, double> ? 52 : 23;
  constexpr U kCarry = U{1} << kMantissa;
  constexpr U kExponent = (~U{0} >> 1) & ~(kCarry - 1);
  U bits;
  std::memcpy(&bits, &x, sizeof bits);
  return (bits & kExponent) + kCarry;
}

// True when the OR of the marks holds one of a sample that is not finite.
template <class U>
constexpr bool MarksNonFinite(U marks) {
  return (marks >> (8 * sizeof(U) - 1)) != 0;
}

}  // namespace SgCore
