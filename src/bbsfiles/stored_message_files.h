#pragma once
// A FidoNet stored message (one NNN.MSG file of the netmail directory): a
// 190-byte header followed by the message text. Integers are u16,
// little-endian; each text field holds the text, a NUL byte and blanks up to
// the field's width.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record.h"

namespace kt {

// Attribute word bits of a stored message.
namespace stored_message_attribute {
inline constexpr std::uint16_t kPrivate = 0x0001;
inline constexpr std::uint16_t kCrash = 0x0002;
inline constexpr std::uint16_t kFileAttached = 0x0010;
inline constexpr std::uint16_t kKillSent = 0x0080;
inline constexpr std::uint16_t kLocal = 0x0100;
inline constexpr std::uint16_t kHold = 0x0200;
inline constexpr std::uint16_t kDirect = 0x0400;
inline constexpr std::uint16_t kFileRequest = 0x0800;
}  // namespace stored_message_attribute

class StoredMessageHeader : public FixedRecord<190> {
 public:
  using FixedRecord::FixedRecord;
  static constexpr std::size_t kNameWidth = 36, kSubjectWidth = 72, kDateWidth = 20;

  // True when `text` and its NUL fit a field of `width` bytes.
  static bool fitsField(std::string_view text, std::size_t width) { return text.size() < width; }

  std::string fromName() const { return nulText(0, kNameWidth); }
  void setFromName(std::string_view v) { setNulText(0, kNameWidth, v); }
  std::string toName() const { return nulText(36, kNameWidth); }
  void setToName(std::string_view v) { setNulText(36, kNameWidth, v); }
  std::string subject() const { return nulText(72, kSubjectWidth); }
  void setSubject(std::string_view v) { setNulText(72, kSubjectWidth, v); }
  std::string dateTime() const { return nulText(144, kDateWidth); }
  void setDateTime(std::string_view v) { setNulText(144, kDateWidth, v); }
  std::uint16_t timesRead() const { return u16(164); }
  void setTimesRead(std::uint16_t v) { setU16(164, v); }
  std::uint16_t destinationNode() const { return u16(166); }
  void setDestinationNode(std::uint16_t v) { setU16(166, v); }
  std::uint16_t originNode() const { return u16(168); }
  void setOriginNode(std::uint16_t v) { setU16(168, v); }
  std::uint16_t cost() const { return u16(170); }
  void setCost(std::uint16_t v) { setU16(170, v); }
  std::uint16_t originNet() const { return u16(172); }
  void setOriginNet(std::uint16_t v) { setU16(172, v); }
  std::uint16_t destinationNet() const { return u16(174); }
  void setDestinationNet(std::uint16_t v) { setU16(174, v); }
  std::uint16_t destinationZone() const { return u16(176); }
  void setDestinationZone(std::uint16_t v) { setU16(176, v); }
  std::uint16_t originZone() const { return u16(178); }
  void setOriginZone(std::uint16_t v) { setU16(178, v); }
  std::uint16_t destinationPoint() const { return u16(180); }
  void setDestinationPoint(std::uint16_t v) { setU16(180, v); }
  std::uint16_t originPoint() const { return u16(182); }
  void setOriginPoint(std::uint16_t v) { setU16(182, v); }
  std::uint16_t replyTo() const { return u16(184); }
  void setReplyTo(std::uint16_t v) { setU16(184, v); }
  std::uint16_t attribute() const { return u16(186); }
  void setAttribute(std::uint16_t v) { setU16(186, v); }
  std::uint16_t nextReply() const { return u16(188); }
  void setNextReply(std::uint16_t v) { setU16(188, v); }

 private:
  // The characters in front of the first NUL (the whole field when none).
  std::string nulText(std::size_t offset, std::size_t width) const {
    const std::string field = text(offset, width);
    return field.substr(0, field.find('\0'));
  }
  // A text that does not fit with its NUL is cut to leave room for it.
  void setNulText(std::size_t offset, std::size_t width, std::string_view v) {
    std::string field(v.substr(0, width - 1));
    field += '\0';
    setText(offset, width, field);
  }
};

}  // namespace kt
