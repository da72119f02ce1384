/*
 * Tells a message base that is there from one not yet started, and throws for a partial base that
 * holds data.
 */
#include "messages/message_base_presence.h"

#include <string>

#include "bbsfiles/message_files.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

bool messageBaseExists() {
  static const char* const kFiles[] = {kMessageInfoFile, kMessageIndexFile, kMessageHeaderFile, kMessageTextFile,
                                       kAddresseeIndexFile};
  const char* missing = nullptr;
  int present = 0;
  for (const char* name : kFiles) {
    if (fileExists(messageBaseFile(name)))
      ++present;
    else if (!missing)
      missing = name;
  }
  if (!missing) return true;
  if (present == 0) return false;
  // Lengths matter only once a file is missing: five empty files already counted as a base above.
  // Existence is asked again so that fileLength is not called for the missing ones.
  for (const char* name : kFiles) {
    const std::string path = messageBaseFile(name);
    if (fileExists(path) && env().fileLength(path) > 0)
      throw DosError(dos_error::kFileNotFound, messageBaseFile(missing) + ": message base incomplete");
  }
  return false;  // only empty files: the first message of a new base was not completed
}

}  // namespace kt
