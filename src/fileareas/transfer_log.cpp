/*
 * Extracts from a transfer program's log the files sent and received since the last count.
 * entriesSinceMarker looks backwards for the marker word, then gives each later line to sentEntry
 * and receivedEntry, which pick a line reader and its pattern by the kind of log. A reader returns
 * nullopt for a line that is no entry, but may return an empty string for an entry without a name.
 * Nothing is kept between calls.
 */
#include "fileareas/transfer_log.h"

#include "common/text.h"

namespace kt {

namespace {

// rulesOf uses the enumerator's value as index, so the rows must stand in the order of
// TransferLog.
const TransferLogRules kRules[] = {
    {"BiModem Download Counter", "BimCount", "bimcount"},
    {"Front Door Download Counter", "FdCount", "fdcount"},
    {"DBridge Download Counter", "DbCount", "fdcount"},
    {"Portal Of Power Download Counter", "PopCount", "popcount"},
    {"Kestrel BBS Download Counter", "SCount", "scount"},
};

// substr throws when its start lies beyond the end, so a line that is too short yields an empty
// string instead.
std::string restFrom(std::string_view line, std::size_t at) {
  return at < line.size() ? std::string(line.substr(at)) : std::string();
}

// Bimodem: the direction letter at position 12, the path from position 43.
std::optional<std::string> bimodemEntry(std::string_view line, char direction) {
  // Position 12 is index 11. A line of 12 to 42 characters with the right letter still counts,
  // with an empty path.
  if (line.size() < 12 || toUpperChar(line[11]) != direction) return std::nullopt;
  return toUpper(restFrom(line, 42));
}

// FrontDoor and D'Bridge: the upper-cased text after the pattern up to the
// first `end` after it. A line whose `end` stands only before the pattern
// names no file and is passed over.
std::optional<std::string> delimitedEntry(std::string_view line, std::string_view pattern, char end,
                                          char alsoNeeded) {
  // Upper-casing the line makes the search ignore case, provided that the pattern itself is upper
  // case.
  std::string upper = toUpper(line);
  std::size_t at = upper.find(pattern);
  // alsoNeeded may stand anywhere in the line. D'Bridge asks for a ".", so "-S: README, 100 cps"
  // is no entry.
  if (at == std::string::npos || upper.find(alsoNeeded) == std::string::npos) return std::nullopt;
  at += pattern.size();
  std::size_t stop = upper.find(end, at);
  if (stop == std::string::npos) return std::nullopt;
  return upper.substr(at, stop - at);
}

// Portal of Power: after the pattern, the text after its first blank.
std::optional<std::string> portalEntry(std::string_view line, std::string_view pattern) {
  std::size_t at = line.find(pattern);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view text = line.substr(at + pattern.size());
  std::size_t blank = text.find(' ');
  // "PORTAL Sent-Z C:\A.ZIP" leaves "Z C:\A.ZIP" after the pattern and gives "C:\A.ZIP"; text
  // without a blank is taken whole.
  return std::string(blank == std::string_view::npos ? text : text.substr(blank + 1));
}

// Kestrel BBS: the two characters after the word are passed over.
std::optional<std::string> kestrelEntry(std::string_view line, std::string_view pattern) {
  std::size_t at = line.find(pattern);
  if (at == std::string_view::npos) return std::nullopt;
  return restFrom(line, at + pattern.size() + 2);
}

}  // namespace

const TransferLogRules& rulesOf(TransferLog log) { return kRules[static_cast<int>(log)]; }

std::optional<std::string> sentEntry(TransferLog log, std::string_view line) {
  switch (log) {
    case TransferLog::kBimodem: return bimodemEntry(line, 'S');
    case TransferLog::kFrontDoor: return delimitedEntry(line, "SENT ", ';', ';');
    case TransferLog::kDBridge: return delimitedEntry(line, "-S: ", ',', '.');
    case TransferLog::kPortal: return portalEntry(line, "PORTAL Sent-");
    case TransferLog::kKestrel: return kestrelEntry(line, "Download-");
  }
  return std::nullopt;
}

std::optional<std::string> receivedEntry(TransferLog log, std::string_view line) {
  switch (log) {
    case TransferLog::kBimodem: return bimodemEntry(line, 'R');
    case TransferLog::kFrontDoor: return delimitedEntry(line, "RCVD ", ';', ';');
    case TransferLog::kDBridge: return delimitedEntry(line, "-R: ", ',', '.');
    case TransferLog::kPortal: return portalEntry(line, "PORTAL Received-");
    case TransferLog::kKestrel: return kestrelEntry(line, "Upload-");
  }
  return std::nullopt;
}

TransferEntries entriesSinceMarker(TransferLog log, const std::vector<std::string>& lines) {
  const std::string_view marker = rulesOf(log).markerWord;
  std::size_t start = 0;
  // The test comes before the decrement, so an empty log ends the loop at once and the unsigned
  // index never wraps.
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (lines[i].find(marker) != std::string::npos) {
      // If the marker is on the last line, start equals lines.size() and there are no entries.
      start = i + 1;
      break;
    }
  }
  TransferEntries entries;
  for (std::size_t i = start; i < lines.size(); ++i) {
    if (std::optional<std::string> sent = sentEntry(log, lines[i])) entries.sent.push_back(std::move(*sent));
    if (std::optional<std::string> received = receivedEntry(log, lines[i]))
      entries.received.push_back(std::move(*received));
  }
  return entries;
}

}  // namespace kt
