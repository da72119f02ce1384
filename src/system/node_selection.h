#pragma once
// Which nodes of a nodelist NODE2BBS lists, for one zone and one net or all
// nets of the zone. The nodelist is fed line by line in file order:
//   - the zone starts at its Zone line; the next Zone line ends it;
//   - a net starts at its Host line, a region at its Region line (the region's
//     own nodes are addressed zone:region/node); with all nets each one becomes
//     the current net in turn, with one net the next Host or Region line ends
//     its list;
//   - plain nodes are listed, except mail-only ones (flag MO); hubs, private,
//     held and down nodes and comment lines are not.
// The zone and net are matched as the nodelist writes them: 2:63 never takes
// zone 21 or net 633, and a net is looked for in its own zone only.
#include <optional>
#include <string>
#include <string_view>

#include "system/nodelist_entry.h"

namespace kt {

class NodeSelection {
 public:
  // A net of "0" selects every net of the zone.
  NodeSelection(std::string zone, std::string net);

  // The address ("zone:net/node") of the line's node when it is listed.
  // Throws DosError 62 for a node line that lacks fields.
  std::optional<std::string> take(std::string_view line, NodelistEntry& entry);
  bool finished() const { return state_ == State::kDone; }
  bool zoneFound() const { return zoneFound_; }
  bool netFound() const { return netFound_; }

 private:
  enum class State { kSeekingZone, kSeekingNet, kListing, kDone };
  bool allNets() const { return net_ == "0"; }

  std::string zone_;
  std::string net_;
  std::string currentNet_;
  State state_ = State::kSeekingZone;
  bool zoneFound_ = false;
  bool netFound_ = false;
};

}  // namespace kt
