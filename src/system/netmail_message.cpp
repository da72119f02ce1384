/*
 * Turns a NetmailMessage into the bytes of a stored message file: a header of fixed fields, then
 * control lines for what the header does not settle. storedMessageBytes fills the header, takes
 * the attribute word from netmailAttribute and appends the lines in a set order. It does not check
 * the subject's length, so a caller has to ask netmailSubjectFits first.
 */
#include "system/netmail_message.h"

#include "bbsfiles/stored_message_files.h"
#include "common/format.h"
#include "common/text.h"
#include "common/version.h"

namespace kt {

std::uint16_t netmailAttribute(NetmailKind kind, const std::string& letters) {
  using namespace stored_message_attribute;
  std::uint16_t attribute = kind == NetmailKind::kFileAttach ? (kFileAttached | kLocal) : (kLocal | kFileRequest);
  const struct {
    char letter;
    std::uint16_t bit;
  } kLetters[] = {{'P', kPrivate}, {'C', kCrash}, {'K', kKillSent}, {'H', kHold}, {'D', kDirect}};
  for (const auto& l : kLetters)
    if (letters.find(l.letter) != std::string::npos) attribute |= l.bit;
  return attribute;
}

bool netmailSubjectFits(const std::string& subject) {
  return StoredMessageHeader::fitsField(subject, StoredMessageHeader::kSubjectWidth);
}

std::string storedMessageBytes(const NetmailMessage& message) {
  const std::string program = std::string("KTool ") + kVersionText;
  StoredMessageHeader header;
  header.setFromName(program);
  header.setToName("Sysop");
  header.setSubject(message.subject);
  header.setDateTime(formatDate(message.written, "dd mmm yy  hh:mm:ss"));
  header.setDestinationNode(message.destination.node);
  header.setOriginNode(message.origin.node);
  header.setOriginNet(message.origin.net);
  header.setDestinationNet(message.destination.net);
  header.setDestinationZone(message.destination.zone);
  header.setOriginZone(message.origin.zone);
  header.setAttribute(netmailAttribute(message.kind, message.letters));

  std::string bytes(header.bytes());
  // Mailers route a message to another zone by this line, not by the header's zones.
  if (message.destination.zone != 0 && message.destination.zone != message.origin.zone)
    bytes += "\x01" "INTL " + netmailAddressText(message.destination) + " " + netmailAddressText(message.origin) + "\r";
  if (contains(message.letters, "I")) bytes += "\x01" "FLAGS IMM\r";
  bytes += "\x01PID: " + program + "\r";
  bytes += "\r";
  return bytes;
}

}  // namespace kt
