// NODENEWS: posts the sysop news block (the ";S" lines) from the head of the
// current nodelist as a private message to the sysop.
#include <string>
#include <string_view>

#include "common/help.h"
#include "common/line_reader.h"
#include "common/output_channel.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/words.h"
#include "messages/post_message.h"
#include "platform/env.h"
#include "system/current_nodelist.h"
#include "system/system_commands.h"

namespace kt {

namespace {

// The news block must begin within the nodelist's first 40,000 bytes.
constexpr std::uint64_t kNewsWindow = 40000;

bool isNewsLine(std::string_view line) { return line.size() >= 2 && line[0] == ';' && toUpperChar(line[1]) == 'S'; }

// The news block's lines without their ";S", each ended with CR LF; nothing
// when the head of the nodelist holds no news.
std::optional<std::string> newsBlock(const std::string& nodelist) {
  LineReader reader(nodelist);
  std::string_view line;
  while (reader.next(line)) {
    // The position of the next byte, counted from 1, past the window: a line
    // read across its end is not looked at.
    if (reader.position() + 1 > kNewsWindow) return std::nullopt;
    if (!isNewsLine(line)) continue;
    std::string text;
    do {
      text.append(line.substr(2));
      text += "\r\n";
    } while (reader.next(line) && isNewsLine(line));
    return text;
  }
  return std::nullopt;
}

}  // namespace

void nodeNewsCommand(const std::string& arguments) {
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("nodenews");
    return;
  }
  writeHeading("Extracting News Bulletin From Nodelist");
  const std::optional<std::string> nodelist = findCurrentNodelist(1, 3);
  if (!nodelist) return;
  const std::optional<std::string> news = newsBlock(*nodelist);
  if (!news) {
    writeLine("Node news is good news!" + crlf(1));
    return;
  }
  const SystemConfig& config = systemConfig();
  PostRequest request;
  request.boardText = splitWords(arguments)[1];
  request.filePath = config.tempDir + "nodenews.txt";
  request.toName = config.sysopName;
  request.fromName = "KTool";
  request.subject = "Nodelist News";
  request.isPrivate = true;
  request.deleteAfter = true;
  writeWholeFile(request.filePath, *news);
  postMessage(request);
  // A refused post leaves the text behind; it is this command's own file.
  if (fileExists(request.filePath)) env().remove(request.filePath);
}

}  // namespace kt
