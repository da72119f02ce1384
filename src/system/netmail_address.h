#pragma once
// A FidoNet address as typed for FATT and FREQ: zone ":" net "/" node, where
// a missing zone or net is 0 ("633/100" is net 633, node 100; "100" node 100).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kt {

struct NetmailAddress {
  std::uint16_t zone = 0, net = 0, node = 0;
  bool operator==(const NetmailAddress&) const = default;
};

// Nothing when a part's value is no whole number that fits its 16-bit field
// (0 to 65535): cut or rounded ("1.5", a point), it would address another
// system.
std::optional<NetmailAddress> parseNetmailAddress(std::string_view word);

// zone ":" net "/" node in decimal ("3:633/100").
std::string netmailAddressText(const NetmailAddress& address);

}  // namespace kt
