#pragma once
// The logs of the programs that send and receive files beside the BBS, as the
// download counter commands read them: which lines name a file sent or
// received, and the marker word that ends the part already counted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

enum class TransferLog { kBimodem, kFrontDoor, kDBridge, kPortal, kKestrel };

struct TransferLogRules {
  const char* title;
  const char* markerWord;
  const char* helpTopic;
};
const TransferLogRules& rulesOf(TransferLog log);

// The entry a line names as sent or as received; a line may name both.
std::optional<std::string> sentEntry(TransferLog log, std::string_view line);
std::optional<std::string> receivedEntry(TransferLog log, std::string_view line);

struct TransferEntries {
  std::vector<std::string> sent;
  std::vector<std::string> received;
};
// The entries of every line after the last one holding the marker word (of
// every line when none does), in log order.
TransferEntries entriesSinceMarker(TransferLog log, const std::vector<std::string>& lines);

}  // namespace kt
