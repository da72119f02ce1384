#pragma once
// The part of a transfer log a download count counts. The program that sends
// the files logs on while ktool counts, taking no lock: a line it is still
// writing is left for later, and lines it logs before the run's marker lands
// are found, so that no later run misses them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The log as read for counting: a last line still being written (the log
// grows while it is looked at) is left for later, whole.
std::string logAsRead(const std::string& path);
// The lines logged after `counted` (an offset in the log) and before
// `marker`, just appended: no later run would count what stands before the
// marker. `counted` moves past the marker.
std::vector<std::string> linesLoggedMeanwhile(const std::string& path, std::string_view marker,
                                              std::uint64_t& counted);

}  // namespace kt
