/*
 * Finds FLSEARCH.BBS and turns each of its records into a FileArea. loadAreaTable asks
 * findAreaFile for the path, reads all records at once and passes them to areaFromRecord with
 * their position plus one, so the first area is number 1.
 */
#include "fileareas/area_table.h"

#include "common/command_refusal.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"

namespace kt {

namespace {

bool holdsAreaFile(const std::string& directory) {
  // A directory that can't be searched counts as one without the file, so findAreaFile goes on to
  // the next.
  try {
    for (const DirEntry& entry : env().findFiles(directory + kFileAreaFile, attr::kNormal))
      if (entry.name == "FLSEARCH.BBS") return true;
  } catch (const DosError&) {
  }
  return false;
}

}  // namespace

std::optional<std::string> findAreaFile() {
  for (const std::string& directory : {systemConfig().toolDir, systemConfig().bbsDir})
    if (holdsAreaFile(directory)) return directory + kFileAreaFile;
  return std::nullopt;
}

FileArea areaFromRecord(const FileAreaRecord& record, int number) {
  FileArea area;
  area.number = number;
  area.record = record;
  area.name = record.areaName();
  std::string path = record.areaPath();
  std::string list = record.listPath();
  // With no list named, an area at C:\FILES\GAMES gets C:\FILES\GAMES\FILES.BBS, cut to the length
  // a stored list path can have.
  if (list.empty() || list[0] == '*') {
    list = withTrailingSeparator(path) + "FILES.BBS";
    if (list.size() > FileAreaRecord::kListPathLength) list.resize(FileAreaRecord::kListPathLength);
  }
  area.path = toUpper(path);
  area.listPath = toUpper(list);
  area.security = record.areaSecurity();
  return area;
}

AreaTable loadAreaTable() {
  AreaTable table;
  std::optional<std::string> file = findAreaFile();
  if (!file) {
    writeLine("FLSEARCH.BBS not found." + crlf(2));
    noteRefusal();
    return table;
  }
  std::vector<FileAreaRecord> records = readAllRecords<FileAreaRecord>(*file);
  table.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) table.push_back(areaFromRecord(records[i], static_cast<int>(i) + 1));
  return table;
}

}  // namespace kt
