/*
 * Takes an address apart from the left, zone then net, and reads what remains as the node; the
 * text form puts all three parts back, zeros included.
 */
#include "system/netmail_address.h"

#include "common/numeric_value.h"

namespace kt {

namespace {

std::optional<std::uint16_t> addressPart(std::string_view text) {
  const double value = numericValue(text);
  // The range is checked before the cast, which is undefined for a double that does not fit. 1.5
  // differs from its rounded value and is refused.
  if (value < 0 || value > 65535 || value != roundedValue(value)) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<NetmailAddress> parseNetmailAddress(std::string_view word) {
  // Both start as 0 rather than empty, so that empty later means a refused part and not a missing
  // one.
  std::optional<std::uint16_t> zone = 0, net = 0;
  if (const std::size_t colon = word.find(':'); colon != std::string_view::npos) {
    zone = addressPart(word.substr(0, colon));
    word = word.substr(colon + 1);
  }
  if (const std::size_t slash = word.find('/'); slash != std::string_view::npos) {
    net = addressPart(word.substr(0, slash));
    word = word.substr(slash + 1);
  }
  const std::optional<std::uint16_t> node = addressPart(word);
  if (!zone || !net || !node) return std::nullopt;
  return NetmailAddress{*zone, *net, *node};
}

std::string netmailAddressText(const NetmailAddress& address) {
  return std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" + std::to_string(address.node);
}

}  // namespace kt
