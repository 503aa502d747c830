#pragma once
// A pass split the way a caller's threads split it: four threads at once, on
// pieces of [0, count) whose edges follow no block of the helpers.
#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace core_tests {

// piece(begin, end) on a thread of its own for each piece; returns when all
// are done.
template <class Piece>
void OnFourThreads(std::size_t count, const Piece& piece) {
  std::vector<std::thread> threads;
  const std::size_t length = count / 4 + 13;
  for (std::size_t b = 0; b < count; b += length)
    threads.emplace_back([&piece, b, end = std::min(count, b + length)] { piece(b, end); });
  for (auto& t : threads) t.join();
}

}  // namespace core_tests
