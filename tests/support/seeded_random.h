#pragma once
// A small linear congruential generator: the same seed gives the same data on
// every machine, so generated fixtures and benchmark data are repeatable.
#include <cstdint>

namespace kt::fixture {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : state_(seed) {}
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  std::uint32_t below(std::uint32_t n) { return next() % n; }

 private:
  std::uint32_t state_;
};

}  // namespace kt::fixture
