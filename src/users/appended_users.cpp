/*
 * Turns the bytes a node appended to the old user files into bytes that fit the rewritten ones.
 * Lengths become record counts before and after the rewrite, and each appended record is then
 * copied, with its link to the other file moved where needed. The input order of the files is also
 * the order of the result.
 */
#include "users/appended_users.h"

#include "bbsfiles/user_files.h"
#include "common/record_file.h"

namespace kt {

namespace {

struct Ends {
  std::int64_t oldCount, newCount;
  // An index counted from the old end, counted from the new one.
  std::int16_t moved(std::int16_t index) const {
    // Negative links also pass here unchanged. With 5 old and 3 new records, index 2 stays 2 and
    // index 6 becomes 3 + (6 - 5) = 4.
    if (index < oldCount) return index;
    return static_cast<std::int16_t>(newCount + (index - oldCount));
  }
};

template <typename Record>
Ends endsOf(const AppendedMeanwhile& file) {
  return {roundedRecordCount(file.oldLength, Record::kSize), roundedRecordCount(file.newLength, Record::kSize)};
}

// Every record of `bytes`, changed by `fit`, the last one completed with zeros.
template <typename Record, typename Fit>
std::string recordsFitted(std::string_view bytes, Fit&& fit) {
  std::string fitted;
  for (std::size_t at = 0; at < bytes.size(); at += Record::kSize) {
    Record record(bytes.substr(at, Record::kSize));
    fit(record);
    fitted.append(record.bytes());
  }
  return fitted;
}

template <typename Record>
std::string wholeRecords(std::string_view bytes) {
  return recordsFitted<Record>(bytes, [](Record&) {});
}

}  // namespace

// The ends are used crosswise: a main record's link is moved by the counts of KUSERS.BBS, an
// extended record's by those of USERS.BBS.
std::vector<std::string> carryAppendedUsers(const std::vector<AppendedMeanwhile>& files) {
  const Ends users = endsOf<UserRecord>(files[0]);
  const Ends extras = endsOf<ExtraUserRecord>(files[1]);
  std::vector<std::string> carried;
  carried.push_back(recordsFitted<UserRecord>(
      files[0].bytes, [&](UserRecord& user) { user.setExtraIndex(extras.moved(user.extraIndex())); }));
  carried.push_back(recordsFitted<ExtraUserRecord>(
      files[1].bytes, [&](ExtraUserRecord& extra) { extra.setUserIndex(users.moved(extra.userIndex())); }));
  carried.push_back(wholeRecords<LastReadRecord>(files[2].bytes));
  if (files.size() > 3) carried.push_back(wholeRecords<NameIndexRecord>(files[3].bytes));
  return carried;
}

}  // namespace kt
