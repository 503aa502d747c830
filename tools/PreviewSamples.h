#pragma once
// The passes over a preview's samples: every k-th one gathered for the
// graph, and the check that all of them are finite numbers, alone or in one
// pass. A long record is then read from memory once for both.

#include <cstddef>

namespace tools {

// True when each of s[0..n) is a finite number.
bool AllFiniteSamples(const float* s, size_t n);
bool AllFiniteSamples(const double* s, size_t n);

// d[j] = s[j * k] for j < count.
void GatherEvery(const float* s, size_t k, float* d, size_t count);
void GatherEvery(const double* s, size_t k, double* d, size_t count);

// The gather of n / k samples from s[0..n) into d, when each of s[0..n) is
// a finite number; false when one is not (d then holds part of the gather).
bool GatherEveryIfFinite(const float* s, size_t n, size_t k, float* d);
bool GatherEveryIfFinite(const double* s, size_t n, size_t k, double* d);

// The display's share of the stretch [begin, end) of s, taken while a pass
// has it in the cache: d[j] = s[j * k] as float for every j < count with
// begin <= j * k < end. Float is what the graph draws from, at half the
// bytes a pass of one core has to write besides its own.
void GatherStretch(const double* s, size_t begin, size_t end, size_t k, float* d, size_t count);
// True when each of s[0..n) is a finite number, on this thread alone (for
// a stretch that a pass has just finished).
bool FiniteStretch(const double* s, size_t n);

// d[i] = s[i] as double for i < n, stored past the caches, for a helper
// that writes the input of a pass on another core: lines left dirty in the
// helper's cache would cost that pass more to fetch than memory does
// (where the two cores share no cache, as happens in a virtual machine).
void WidenPastTheCache(const float* s, double* d, size_t n);

}  // namespace tools
