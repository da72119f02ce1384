#include "messages/message_index_table.h"

#include "common/record_file.h"

namespace kt {

namespace {

// Whether the numbers of the entries not deleted rise strictly from entry to entry.
bool numbersRise(std::string_view raw) {
  const auto* entry = reinterpret_cast<const unsigned char*>(raw.data());
  const auto* end = entry + raw.size() / MessageIndexRecord::kSize * MessageIndexRecord::kSize;
  std::int32_t previous = -1;
  for (; entry != end; entry += MessageIndexRecord::kSize) {
    const std::int32_t key = entry[0] | (entry[1] << 8);
    if (key == static_cast<std::uint16_t>(MessageIndexRecord::kDeletedNumber)) continue;
    if (key <= previous) return false;
    previous = key;
  }
  return true;
}
}  // namespace

MessageIndexTable::MessageIndexTable(File& indexFile) {
  std::int64_t count = roundedRecordCount(indexFile.length(), MessageIndexRecord::kSize);
  raw_.assign(static_cast<std::size_t>(count) * MessageIndexRecord::kSize, '\0');
  if (!raw_.empty()) indexFile.readAt(0, raw_.data(), raw_.size());
}

bool MessageIndexTable::rising() {
  if (!rising_) rising_ = numbersRise(raw_);
  return *rising_;
}

// Built on the first search that needs it: most runs never pay for it.
// Walking the records from the last to the first leaves each number's chain
// in file order.
void MessageIndexTable::build() {
  const auto count = static_cast<std::int64_t>(raw_.size() / MessageIndexRecord::kSize);
  first_.assign(65536, -1);
  next_.assign(static_cast<std::size_t>(count), -1);
  for (std::int64_t position = count; position-- > 0;) {
    std::uint16_t key = numberAt(position);
    next_[static_cast<std::size_t>(position)] = first_[key];
    first_[key] = static_cast<std::int32_t>(position);
  }
  built_ = true;
}

void MessageIndexTable::markAt(std::int64_t position) {
  MessageIndexRecord marked = entry(position);
  marked.setNumber(MessageIndexRecord::kDeletedNumber);
  raw_.replace(static_cast<std::size_t>(position) * MessageIndexRecord::kSize, MessageIndexRecord::kSize, marked.bytes());
}

std::optional<std::int64_t> MessageIndexTable::takeFirst(std::int16_t number) { return takeFirst(number, -1); }

std::optional<std::int64_t> MessageIndexTable::takeFirst(std::int16_t number, std::int64_t likelyPosition) {
  if (number == MessageIndexRecord::kDeletedNumber) return std::nullopt;
  const auto key = static_cast<std::uint16_t>(number);
  // Once the table is built it alone knows which entries are taken.
  if (!built_ && likelyPosition >= 0 && likelyPosition < recordCount() && numberAt(likelyPosition) == key && rising()) {
    markAt(likelyPosition);
    return likelyPosition;
  }
  if (!built_) build();
  std::int32_t position = first_[key];
  if (position < 0) return std::nullopt;
  first_[key] = next_[static_cast<std::size_t>(position)];
  markAt(position);
  return position;
}

std::optional<std::int64_t> MessageIndexTable::completeMark(std::int16_t number, std::int64_t position) {
  if (isMarkedAt(position)) return std::nullopt;
  if (position < recordCount()) {
    const std::uint16_t held = numberAt(position);
    // Once the table is built it alone knows which entries are taken.
    if (!built_ && held == static_cast<std::uint16_t>(number)) {
      markAt(position);
      return position;
    }
  }
  return takeFirst(number);
}

MessageIndexRecord MessageIndexTable::entry(std::int64_t position) const {
  return MessageIndexRecord(
      std::string_view(raw_).substr(static_cast<std::size_t>(position) * MessageIndexRecord::kSize, MessageIndexRecord::kSize));
}

}  // namespace kt
