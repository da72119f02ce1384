#pragma once
// nodmsg's own options: --help (-h) and --version print to standard output and
// touch no node's file; a word that starts with "-" otherwise is an unknown
// option (the usage on standard error, status 2). Other words are ignored, as
// the BBS may pass its door's parameters.
#include <optional>
#include <string>
#include <vector>

namespace kt {

std::string nodmsgUsageText();
std::string nodmsgVersionLine();

// The exit status when the arguments hold an option; nothing otherwise.
std::optional<int> runNodmsgOption(const std::vector<std::string>& arguments);

}  // namespace kt
