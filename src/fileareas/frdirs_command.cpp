// FRDIRS: writes the download directories a security level may see, one per
// line, for a mailer that answers file requests from them.
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/words.h"
#include "fileareas/area_table.h"
#include "fileareas/file_area_commands.h"

namespace kt {

void frDirsCommand(const std::string& arguments) {
  writeHeading("File Request Directories");
  const WordList words = splitWords(arguments);
  if (arguments.empty() || contains(arguments, "?") || words[1].empty() || words[2].empty()) {
    showHelp("frdirs");
    return;
  }
  const std::string& outputPath = words[1];
  writeLine("Writing " + outputPath + crlf(1));
  writeLine("Security: " + words[2] + crlf(2));
  const double level = numericValue(words[2]);
  std::string directories;
  for (const FileArea& area : loadAreaTable())
    if (area.security <= level) directories += area.path + "\r\n";
  // The mailer may read the file at any moment: it finds the old list or the
  // new one, never a part.
  replaceWholeFile(outputPath, directories);
}

}  // namespace kt
