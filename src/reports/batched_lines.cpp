/*
 * Collects report text and passes it to writeLine once 64 KiB or more has gathered; a final flush
 * sends the rest.
 */
#include "reports/batched_lines.h"

#include "common/output_channel.h"

namespace kt {

namespace {

constexpr std::size_t kBatchSize = 64 * 1024;

}  // namespace

void BatchedLines::add(std::string_view text) {
  text_.append(text);
  lineDone();
}

void BatchedLines::lineDone() {
  if (text_.size() >= kBatchSize) flush();
}

void BatchedLines::flush() {
  if (text_.empty()) return;
  writeLine(text_);
  text_.clear();
}

}  // namespace kt
