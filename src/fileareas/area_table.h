#pragma once
// The file areas of the BBS as the file-area commands see them: FLSEARCH.BBS
// loaded whole, paths upper-cased, default list paths filled in.
#include <optional>
#include <string>
#include <vector>

#include "bbsfiles/file_area_files.h"

namespace kt {

struct FileArea {
  int number = 0;         // 1..n in file order
  FileAreaRecord record;  // as stored
  std::string name;       // areaName, case kept
  std::string path;       // areaPath, upper case
  std::string listPath;   // upper case; the default list when the record names none
  std::int16_t security = 0;
};

using AreaTable = std::vector<FileArea>;

// FLSEARCH.BBS in toolDir, else in bbsDir; nothing when in neither.
std::optional<std::string> findAreaFile();

// The area a record describes, numbered `number`.
FileArea areaFromRecord(const FileAreaRecord& record, int number);

// Writes "FLSEARCH.BBS not found." when there is no file and gives no areas.
AreaTable loadAreaTable();

}  // namespace kt
