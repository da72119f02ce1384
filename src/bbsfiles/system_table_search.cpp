/*
 * Finds table files by testing candidate paths in a fixed order, and cuts the report labels out of
 * the language file. Directory and file names are taken from systemConfig() on each call, so it
 * has to be filled in first. A name is joined to a directory as it stands, so the configured
 * directories must end in a separator.
 */
#include "bbsfiles/system_table_search.h"

#include "bbsfiles/config_files.h"
#include "common/record.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

std::optional<std::string> firstExisting(std::initializer_list<std::string> candidates) {
  for (const std::string& candidate : candidates)
    if (fileExists(candidate)) return candidate;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findInToolOrBbsDir(const std::string& name) {
  return firstExisting({systemConfig().toolDir + name, systemConfig().bbsDir + name});
}

std::optional<std::string> findBbsList(const std::string& name) {
  if (name.empty() || contains(name, "*") || contains(name, "?")) return std::nullopt;
  return firstExisting({name, systemConfig().toolDir + name, systemConfig().bbsDir + name});
}

std::array<std::string, 8> readBbsListLabels() {
  using namespace language_file;
  constexpr std::size_t kWidth = kBbsListLabelWidth * kBbsListLabelCount;
  const std::string& file = systemConfig().languageFile;
  const std::uint64_t length = env().fileLength(file);
  // One read covers all the label slots. A slot is a length byte and then kBbsListLabelWidth - 1
  // characters, hence the smaller length given to pstring below.
  const FixedRecord<kWidth> fields(readBytesField(file, kBbsListLabels, kWidth));
  std::array<std::string, 8> labels;
  for (std::size_t k = 0; k < labels.size(); ++k)
    if (kBbsListLabels + (k + 1) * kBbsListLabelWidth <= length)
      labels[k] = fields.pstring(k * kBbsListLabelWidth, kBbsListLabelWidth - 1);
  return labels;
}

}  // namespace kt
