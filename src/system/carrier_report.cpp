// CARRIERREPORT: the users with the most lost carriers, highest count first.
#include <algorithm>
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "system/system_commands.h"

namespace kt {

void carrierReportCommand(const std::string& arguments) {
  if (contains(arguments, "?")) {
    showHelp("carrierreport");
    return;
  }
  writeHeading("Lost Carrier Report");
  const std::vector<UserRecord> users = readAllRecords<UserRecord>(systemConfig().bbsDir + kUsersFile);
  struct Entry {
    std::int16_t count;
    std::size_t index;
  };
  std::vector<Entry> order;
  order.reserve(users.size());
  for (std::size_t i = 0; i < users.size(); ++i) order.push_back({users[i].lostCarriers(), i});
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.count > b.count; });

  const double asked = roundedValue(numericValue(arguments));
  const std::int64_t length = asked > 0 ? static_cast<std::int64_t>(std::min(asked, 9.0e18))
                                        : static_cast<std::int64_t>(users.size());
  const std::size_t placeWidth = defaultNumberText(length).size();
  std::string report;
  for (std::size_t place = 0; place < order.size() && static_cast<std::int64_t>(place) < length; ++place) {
    // A count below 0 (a damaged record) is no lost carrier either.
    if (order[place].count <= 0) break;
    report += padLeft(defaultNumberText(static_cast<std::int64_t>(place) + 1), placeWidth) + " " +
              padRight(users[order[place].index].name(), 36) + defaultNumberText(order[place].count) + crlf(1);
  }
  writeLine(report + crlf(1));
}

}  // namespace kt
