#pragma once
// A BIN waveform file of the given length for the program's benchmarks: a
// slow sine with a little noise, as little-endian 16-bit codes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

inline void WriteLongBin(const std::string& path, std::size_t samples) {
  std::string bytes(2 * samples, '\0');
  for (std::size_t i = 0; i < samples; ++i) {
    const auto code = static_cast<std::uint16_t>(std::lround(12000 * std::sin(i * 0.001)) +
                                                 static_cast<long>(i * 2654435761u >> 28));
    bytes[2 * i] = static_cast<char>(code & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(code >> 8);
  }
  std::ofstream(path, std::ios::binary) << bytes;
}
