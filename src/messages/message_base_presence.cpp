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
  bool anyHolds = false;
  for (const char* name : kFiles) {
    const std::string path = messageBaseFile(name);
    if (fileExists(path)) {
      ++present;
      anyHolds = anyHolds || env().fileLength(path) > 0;
    } else if (!missing) {
      missing = name;
    }
  }
  if (present == 0 || (missing && !anyHolds)) return false;
  if (missing) throw DosError(dos_error::kFileNotFound, messageBaseFile(missing) + ": message base incomplete");
  return true;
}

}  // namespace kt
