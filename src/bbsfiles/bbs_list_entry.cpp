/*
 * Fills a new record from a list entry; an optional text that is absent leaves its field unset,
 * while an empty one is still written.
 */
#include "bbsfiles/bbs_list_entry.h"

namespace kt {

BbsListRecord bbsListRecord(const BbsListEntry& entry) {
  BbsListRecord record;
  record.setSystemName(entry.systemName);
  record.setSysopName(entry.sysopName);
  record.setPhone(entry.phone);
  record.setSpeed(entry.speed);
  record.setHours(entry.open24Hours ? BbsListRecord::kOpen24Hours : BbsListRecord::kNotOpen24Hours);
  record.setAddress(entry.address);
  if (entry.shortText) record.setShortText(*entry.shortText);
  if (entry.description) record.setDescription(*entry.description);
  return record;
}

}  // namespace kt
