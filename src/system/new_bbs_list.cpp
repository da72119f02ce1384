/*
 * Passes entries to the rewrite as records, counting them, and fits speeds into 16 bits.
 */
#include "system/new_bbs_list.h"

#include "bbsfiles/system_table_files.h"
#include "common/numeric_value.h"

namespace kt {

NewBbsList::NewBbsList()
    : lock_(".", std::string("the BBS list ") + kBbsListFile), rewrite_(kBbsListFile, RewriteStamp::kTimeOfWriting) {}

void NewBbsList::add(const BbsListEntry& entry) {
  rewrite_.write(bbsListRecord(entry).bytes());
  ++count_;
}

std::uint16_t bbsListSpeed(double bitsPerSecond) {
  // The negated test also catches NaN, whose cast to an integer would be undefined.
  if (!(bitsPerSecond > 0)) return 0;
  if (bitsPerSecond >= 65535) return 65535;
  return static_cast<std::uint16_t>(roundedValue(bitsPerSecond));
}

}  // namespace kt
