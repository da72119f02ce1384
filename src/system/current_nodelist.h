#pragma once
// The nodelist that NODENEWS and NODE2BBS read: in the nodelist directory of
// KCONFIG.BBS, the first "NODELIST.nnn" in directory order whose extension is
// a number above 0 (NODELIST.351, never NODELIST.ZIP).
#include <optional>
#include <string>

namespace kt {

// The path of the current nodelist. When there is none it writes why and
// gives nothing: "KCONFIG.BBS not found.", "Nodelist Not Found in " + the
// directory, or "Nodelist Not Found."; the last two with the given number of
// line ends (the two commands end them differently).
std::optional<std::string> findCurrentNodelist(int notInDirectoryLineEnds, int noneQualifiesLineEnds);

}  // namespace kt
