#pragma once
// The files in the download directories of the file areas, for the system
// information report.
#include <cstdint>

#include "fileareas/area_table.h"

namespace kt {

struct FilesOnline {
  std::int64_t count = 0;
  std::int64_t bytes = 0;
};

// Every file of every area directory that can be searched; a directory named
// by two areas counts twice.
FilesOnline filesOnline(const AreaTable& areas);

}  // namespace kt
