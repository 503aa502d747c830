#pragma once
// The attributes that build a pass more than once, for wider vector units,
// and pick the build at load time. One set a kind of pass:
// - SG_VECTOR_CLONES: AVX2 beside the baseline (the graph's column
//   reduction, the file readers' conversions): twice the lanes, and VEX code
//   pays nothing for upper vector state that earlier library calls left
//   dirty.
// - SG_CODE_CLONES: AVX-512 and AVX2 beside the baseline (the passes between
//   samples and 16-bit codes): the wide clones' conversions between doubles,
//   floats and integers take a fraction of the baseline's time.
// - SG_PASS_CLONES: the same three for the transform passes, without
//   flatten (they inline their own helpers, LaneFft.h); SG_WIDE marks code
//   on vectors of eight doubles, built for AVX-512 only (SG_WIDE_LANES
//   defined where it exists), called only where the CPU runs it.
// Sanitizer runtimes are not ready when the clone resolver runs, so
// sanitized builds keep the baseline only. clang refuses flatten beside
// target_clones; its inliner takes the small helpers into each clone by
// itself.

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SG_LANES_SANITIZED 1
#endif
#endif

#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(SG_LANES_SANITIZED)
#if defined(__clang__)
#define SG_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#define SG_CODE_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define SG_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default"), flatten))
#define SG_CODE_CLONES \
  __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), flatten))
#endif
#define SG_PASS_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#define SG_WIDE_LANES 1
#define SG_WIDE __attribute__((target("arch=x86-64-v4")))
#else
#define SG_VECTOR_CLONES
#define SG_CODE_CLONES
#define SG_PASS_CLONES
#endif
