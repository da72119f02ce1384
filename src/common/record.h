#pragma once
// A fixed-length record of a BBS file: the bytes as stored, with typed access at
// byte offsets. Record types derive from it and name their fields; every byte a
// type does not name is carried through each copy unchanged.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kt {

template <std::size_t N>
class FixedRecord {
 public:
  static constexpr std::size_t kSize = N;

  FixedRecord() { bytes_.fill(0); }
  // The first N bytes of `raw`; missing bytes read as zero.
  explicit FixedRecord(std::string_view raw) {
    bytes_.fill(0);
    // A record beyond the end of a file comes as an empty view, which may hold no pointer.
    if (!raw.empty()) std::memcpy(bytes_.data(), raw.data(), std::min(raw.size(), N));
  }

  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t* data() { return bytes_.data(); }
  std::string_view bytes() const { return {reinterpret_cast<const char*>(bytes_.data()), N}; }
  bool operator==(const FixedRecord& other) const { return bytes_ == other.bytes_; }

  // Typed access at byte offsets, little-endian.
  std::uint8_t u8(std::size_t offset) const { return bytes_[offset]; }
  void setU8(std::size_t offset, std::uint8_t value) { bytes_[offset] = value; }
  std::uint16_t u16(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  void setU16(std::size_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  std::int16_t s16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
  void setS16(std::size_t offset, std::int16_t value) { setU16(offset, static_cast<std::uint16_t>(value)); }
  std::int32_t s32(std::size_t offset) const {
    std::uint32_t v = static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
                      (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
                      (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    return static_cast<std::int32_t>(v);
  }
  void setS32(std::size_t offset, std::int32_t value) {
    std::uint32_t v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  // PString(maxLength) at `offset`: a length byte, then the characters. A
  // length byte beyond the field yields only the field's characters.
  std::string pstring(std::size_t offset, std::size_t maxLength) const {
    std::size_t length = std::min<std::size_t>(bytes_[offset], maxLength);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset + 1), length);
  }
  // Stores at most maxLength characters (a longer text is cut) and pads the
  // rest of the field with blanks, as the BBS writes its text fields.
  void setPString(std::size_t offset, std::size_t maxLength, std::string_view text) {
    std::size_t length = std::min(text.size(), maxLength);
    bytes_[offset] = static_cast<std::uint8_t>(length);
    std::memcpy(bytes_.data() + offset + 1, text.data(), length);
    std::memset(bytes_.data() + offset + 1 + length, ' ', maxLength - length);
  }
  // Raw text of `width` bytes at `offset`.
  std::string text(std::size_t offset, std::size_t width) const {
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset), width);
  }
  void setText(std::size_t offset, std::size_t width, std::string_view value) {
    std::size_t length = std::min(value.size(), width);
    std::memcpy(bytes_.data() + offset, value.data(), length);
    std::memset(bytes_.data() + offset + length, ' ', width - length);
  }

 private:
  std::array<std::uint8_t, N> bytes_;
};

}  // namespace kt
