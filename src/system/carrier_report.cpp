// CARRIERREPORT: the users with the most lost carriers, highest count first.
#include <algorithm>
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "reports/user_base_walk.h"
#include "system/system_commands.h"

namespace kt {

void carrierReportCommand(const std::string& arguments) {
  if (contains(arguments, "?")) {
    showHelp("carrierreport");
    return;
  }
  writeHeading("Lost Carrier Report");
  // Only users with lost carriers can be listed: the list stops at the first
  // count of 0 (or below, a damaged record).
  struct Entry {
    std::int16_t count;
    std::uint32_t name;  // in `names`
  };
  // The sort moves only these small entries; the names stay where they were added and are reached
  // by index.
  std::vector<Entry> order;
  std::vector<std::string> names;
  // The returned count is the list length when no number is asked for, so it also sets the width
  // of the places then.
  const std::int64_t userCount = walkUserBase(ExtraRecords::kSkip, [&](const UserRecord& user, const ExtraUserRecord&) {
    if (user.lostCarriers() <= 0) return;
    order.push_back({user.lostCarriers(), static_cast<std::uint32_t>(names.size())});
    names.push_back(user.name());
  });
  // A stable sort keeps users with equal counts in file order.
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.count > b.count; });

  const double asked = roundedValue(numericValue(arguments));
  // The cap keeps the value inside the 64-bit range, since converting a larger double would be
  // undefined. A number that rounds to 0 or less counts as none given.
  const std::int64_t length = asked > 0 ? static_cast<std::int64_t>(std::min(asked, 9.0e18)) : userCount;
  // The width follows the length asked for, not the rows found: "10" pads the places to three
  // characters (" 10") even when three users are listed.
  const std::size_t placeWidth = defaultNumberText(length).size();
  const std::size_t listed = static_cast<std::size_t>(std::min<std::int64_t>(length, static_cast<std::int64_t>(order.size())));
  std::string report;
  // Room for each row: the place, a space, the 36-column name, the count and the line end.
  report.reserve(listed * (placeWidth + 46) + 2);
  for (std::size_t place = 0; place < listed; ++place) {
    const std::string number = defaultNumberText(static_cast<std::int64_t>(place) + 1);
    // The sizes are unsigned, so they are compared before subtracting; a negative difference would
    // wrap to a huge padding.
    report.append(placeWidth > number.size() ? placeWidth - number.size() : 0, ' ').append(number).append(1, ' ');
    const std::string& name = names[order[place].name];
    report.append(name).append(name.size() < 36 ? 36 - name.size() : 0, ' ');
    report.append(defaultNumberText(order[place].count)).append("\r\n");
  }
  writeLine(report + crlf(1));
}

}  // namespace kt
