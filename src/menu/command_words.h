#pragma once
// A program named in an environment variable with its arguments
// ("lpr -P office", "emacs -nw"): the words between blanks and tabs, taken as
// they stand. No shell reads them, so nothing in them is expanded or quoted.
#include <string>
#include <string_view>
#include <vector>

namespace kt {

std::vector<std::string> commandWords(std::string_view text);

}  // namespace kt
