#include "system/carrier_notice.h"

#include <utility>

#include "common/version.h"

namespace kt {

std::string carrierNoticeText(const std::vector<std::string>& templateLines, const LostCarrier& event) {
  std::string text;
  for (std::string line : templateLines) {
    // Both places are found in the template's own line, and the later one is
    // filled first, so that a date holding a Ctrl-T never takes the time's place.
    std::pair<std::size_t, const std::string*> places[] = {{line.find('\x04'), &event.date},
                                                           {line.find('\x14'), &event.time}};
    if (places[0].first < places[1].first) std::swap(places[0], places[1]);
    for (const auto& [at, by] : places)
      if (at != std::string::npos) line.replace(at, 1, *by);
    text += line + "\r\n";
  }
  text += "\r\n--- KTool ";
  text += kVersionText;
  text += "\r\n";
  return text;
}

}  // namespace kt
