#pragma once
// For tests: a File that reads nothing and records each write as (offset, bytes).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/env.h"

namespace kt::fixture {

class WriteLogFile : public File {
 public:
  using Writes = std::vector<std::pair<std::uint64_t, std::string>>;
  Writes writes;
  std::size_t readAt(std::uint64_t, void*, std::size_t) override { return 0; }
  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    writes.emplace_back(offset, std::string(static_cast<const char*>(data), count));
  }
  void append(const void*, std::size_t) override {}
  std::uint64_t length() override { return 0; }
  void truncate(std::uint64_t) override {}
  void sync() override {}
  void close() override {}
};

}  // namespace kt::fixture
