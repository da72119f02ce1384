// DOORBAUD: puts another baud rate into the door information file the BBS
// wrote for a door, before the door starts.
#include "common/command_refusal.h"
#include "common/file_rewrite.h"
#include "common/live_rewrite.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/words.h"
#include "doors/door_baud.h"
#include "doors/door_commands.h"

namespace kt {

void doorBaudCommand(const std::string& arguments) {
  writeHeading("Change Door Baud");
  const WordList words = splitWords(arguments);
  if (arguments.empty() || contains(arguments, "?") || words[2].empty()) {
    showHelp("doorbaud");
    return;
  }
  const std::string& file = words[1];
  const std::string& baud = words[2];
  if (!fileExists(file)) {
    writeLine(file + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  writeLine("Converting " + file + " -> " + baud + crlf(2));
  // The whole new text is made before anything is written: a file that is no
  // door information file stays as it was. The BBS may write the file again
  // meanwhile (a node starting the door): the work is then done on it anew.
  LiveRewrite rewrite(file, [&](std::string_view source, FileRewrite& target) {
    target.write(doorInfoWithBaud(splitTextLines(source), baud));
  });
  rewrite.commit();
}

}  // namespace kt
