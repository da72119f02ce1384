#include "messages/message_index_table.h"

#include "common/record_file.h"

namespace kt {

MessageIndexTable::MessageIndexTable(File& indexFile) {
  std::int64_t count = roundedRecordCount(indexFile.length(), MessageIndexRecord::kSize);
  raw_.assign(static_cast<std::size_t>(count) * MessageIndexRecord::kSize, '\0');
  if (!raw_.empty()) indexFile.readAt(0, raw_.data(), raw_.size());
  next_.assign(static_cast<std::size_t>(count), -1);
}

// Built on the first search only: a run that deletes nothing never pays for it.
// Walking the records from the last to the first leaves each number's chain
// in file order.
void MessageIndexTable::build() {
  first_.assign(65536, -1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw_.data());
  for (std::size_t position = next_.size(); position-- > 0;) {
    const unsigned char* entry = bytes + position * MessageIndexRecord::kSize;
    std::uint16_t key = static_cast<std::uint16_t>(entry[0] | (entry[1] << 8));
    next_[position] = first_[key];
    first_[key] = static_cast<std::int32_t>(position);
  }
  built_ = true;
}

std::optional<std::int64_t> MessageIndexTable::takeFirst(std::int16_t number) {
  if (number == MessageIndexRecord::kDeletedNumber) return std::nullopt;
  if (!built_) build();
  std::uint16_t key = static_cast<std::uint16_t>(number);
  std::int32_t position = first_[key];
  if (position < 0) return std::nullopt;
  first_[key] = next_[static_cast<std::size_t>(position)];
  MessageIndexRecord marked = entry(position);
  marked.setNumber(MessageIndexRecord::kDeletedNumber);
  raw_.replace(static_cast<std::size_t>(position) * MessageIndexRecord::kSize, MessageIndexRecord::kSize, marked.bytes());
  return position;
}

MessageIndexRecord MessageIndexTable::entry(std::int64_t position) const {
  return MessageIndexRecord(
      std::string_view(raw_).substr(static_cast<std::size_t>(position) * MessageIndexRecord::kSize, MessageIndexRecord::kSize));
}

}  // namespace kt
