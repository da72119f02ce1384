#include "system/netmail_message_file.h"

#include <string_view>
#include <unordered_set>

namespace kt {

namespace {

constexpr std::uint32_t kNoNumber = 99999999;

// The numbers n of the names "n.MSG" in the listing: n written in decimal
// without leading zeros or blanks, as this system writes it.
std::unordered_set<std::uint32_t> takenNumbers(const std::vector<std::string>& names) {
  std::unordered_set<std::uint32_t> taken;
  for (std::string_view name : names) {
    if (name.size() < 5 || name.size() > 12 || name.substr(name.size() - 4) != ".MSG") continue;
    const std::string_view digits = name.substr(0, name.size() - 4);
    if (digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    std::uint32_t number = 0;
    for (char c : digits) number = number * 10 + static_cast<std::uint32_t>(c - '0');
    taken.insert(number);
  }
  return taken;
}

}  // namespace

std::optional<NewMessageFile> createNextMessageFile(const std::string& directory) {
  std::unordered_set<std::uint32_t> taken = takenNumbers(env().entryNames(directory));
  bool unexplainedRefusal = false;
  for (std::uint32_t number = 1; number < kNoNumber; ++number) {
    if (taken.count(number) > 0) continue;
    const std::string path = directory + std::to_string(number) + ".msg";
    try {
      return NewMessageFile{path, env().open(path, OpenMode::kCreateNew)};
    } catch (const DosError& error) {
      if (error.code() != dos_error::kFileAlreadyExists) throw;
      // Another program made the name since the listing: listed again, the
      // names it made meanwhile are passed over. A listing may lag one name
      // just made (a network drive); a second name refused that no listing
      // shows means the directory refuses every name, and the search would
      // run to the last number: the refusal ends it.
      taken = takenNumbers(env().entryNames(directory));
      if (taken.count(number) > 0) continue;
      if (unexplainedRefusal) throw;
      unexplainedRefusal = true;
    }
  }
  return std::nullopt;
}

}  // namespace kt
