#include "messages/message_base_presence.h"

#include <string>

#include "bbsfiles/message_files.h"
#include "common/text_file.h"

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
  if (present == 0) return false;
  if (missing) throw DosError(dos_error::kFileNotFound, messageBaseFile(missing) + ": message base incomplete");
  return true;
}

}  // namespace kt
