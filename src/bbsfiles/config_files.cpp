#include "bbsfiles/config_files.h"

#include <algorithm>

#include "platform/env.h"

namespace kt {

std::string readBytesField(const std::string& file, std::size_t offset, std::size_t count) {
  auto handle = env().open(file, OpenMode::kRead);
  std::string bytes(count, '\0');
  handle->readAt(offset, bytes.data(), count);
  handle->close();
  return bytes;
}

std::string readPStringField(const std::string& file, std::size_t offset, std::size_t width) {
  std::string field = readBytesField(file, offset, width);
  if (field.empty()) return {};
  std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(field[0]), width - 1);
  // A length byte that also covers the NUL padding behind the text: no path or
  // name holds a NUL, so the text ends at the first one.
  return field.substr(1, std::min(length, field.find('\0', 1) - 1));
}

std::int16_t readS16Field(const std::string& file, std::size_t offset) {
  std::string field = readBytesField(file, offset, 2);
  // Low byte first: 34 12 gives 0x1234, FF FF gives -1.
  return static_cast<std::int16_t>(static_cast<unsigned char>(field[0]) |
                                   (static_cast<unsigned char>(field[1]) << 8));
}

}  // namespace kt
