#pragma once
// The stored message that FATT and FREQ leave for the mailer: the header
// addressed from this system to the sysop of another, and a text of control
// lines only (CR line ends, no LF, no closing NUL).
#include <cstdint>
#include <string>

#include "platform/env.h"
#include "system/netmail_address.h"

namespace kt {

enum class NetmailKind { kFileAttach, kFileRequest };

struct NetmailMessage {
  NetmailKind kind = NetmailKind::kFileAttach;
  std::string letters;  // the attribute letters as typed (P C K H D I)
  NetmailAddress destination;
  NetmailAddress origin;  // this system
  std::string subject;    // the file to send, or the names to request
  DateTime written;
};

// The kind's base attribute with the bits the letters add; each letter counts
// wherever it stands in the word.
std::uint16_t netmailAttribute(NetmailKind kind, const std::string& letters);

// True when the subject fits its field with the NUL that ends it.
bool netmailSubjectFits(const std::string& subject);

// The whole file: header, then the text. A message to another zone begins its
// text with the INTL line (destination, then origin).
std::string storedMessageBytes(const NetmailMessage& message);

}  // namespace kt
