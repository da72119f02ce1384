/*
 * Walks a nodelist as a state machine that moves only forward: zone, net, listing, done. A line
 * that take() parses goes into the caller's entry, which still holds the node's fields when an
 * address is returned. After kDone further lines are ignored, so another search needs a new
 * object.
 */
#include "system/node_selection.h"

#include "platform/dos_error.h"

namespace kt {

NodeSelection::NodeSelection(std::string zone, std::string net) : zone_(std::move(zone)), net_(std::move(net)) {}

std::optional<std::string> NodeSelection::take(std::string_view line, NodelistEntry& entry) {
  if (state_ == State::kDone || line.empty() || line[0] == ';') return std::nullopt;
  // The lines before the zone need no reading.
  if (state_ == State::kSeekingZone && !hasKeyword(line, "Zone")) return std::nullopt;
  entry.parse(line);
  const bool zoneLine = entry.isKeyword("Zone");
  const bool netLine = entry.isKeyword("Host") || entry.isKeyword("Region");
  switch (state_) {
    case State::kSeekingZone:
      if (zoneLine && entry.number() == zone_) {
        zoneFound_ = true;
        state_ = State::kSeekingNet;
      }
      return std::nullopt;
    case State::kSeekingNet:
      if (zoneLine) {
        // The zone ended before the net was found, so netFound_ stays false.
        state_ = State::kDone;
      } else if (allNets() ? netLine : entry.isKeyword("Host") && entry.number() == net_) {
        netFound_ = true;
        currentNet_.assign(entry.number());
        state_ = State::kListing;
      }
      return std::nullopt;
    case State::kListing:
      if (zoneLine || (netLine && !allNets())) {
        state_ = State::kDone;
        return std::nullopt;
      }
      if (netLine) currentNet_.assign(entry.number());
      if (!entry.keyword().empty() || entry.hasFlag("MO")) return std::nullopt;
      // Checked only for a node about to be listed: a short hub or private line does not end the
      // run.
      if (entry.fieldCount() < kNodeFieldCount)
        throw DosError(dos_error::kInputPastEnd, "nodelist line with too few fields");
      return zone_ + ":" + currentNet_ + "/" + std::string(entry.number());
    case State::kDone:
      break;
  }
  return std::nullopt;
}

}  // namespace kt
