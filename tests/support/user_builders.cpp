/*
 * Builds the records of a user base in memory and turns them into the bytes of its files. The
 * record builders collect field values and hand out copies through build(). UserBaseBuilder keeps
 * those builders by user number and makes the records only when asked, so links, names and back
 * pointers are worked out from all users and options set by then. The path is from the record
 * methods through recordBytes and bytes, where the file options are applied, to write.
 */
#include "support/user_builders.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "common/crc32.h"
#include "common/text.h"
#include "support/host_files.h"

namespace kt::fixture {

namespace {

// Writes a length byte followed by `width` characters, so `field` needs width + 1 bytes. The
// length is stored as given, even when it disagrees with the text: width 25, length 3 and "Oslo"
// give the byte 3, the four letters and 21 blanks. Longer text is cut to the width.
void putRawPString(std::uint8_t* field, std::size_t width, std::uint8_t length, std::string_view characters) {
  field[0] = length;
  std::memset(field + 1, ' ', width);
  std::memcpy(field + 1, characters.data(), std::min(characters.size(), width));
}

}  // namespace

// ---- UserRecordBuilder ----------------------------------------------------

UserRecordBuilder::UserRecordBuilder(std::string_view name) { record_.setName(name); }

UserRecordBuilder& UserRecordBuilder::name(std::string_view text) {
  record_.setName(text);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::city(std::string_view text) {
  record_.setCity(text);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::password(std::string_view text) {
  record_.setPassword(text);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::lastCall(std::string_view date, std::string_view time) {
  record_.setLastCallDate(date);
  record_.setLastCallTime(time);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::security(std::int16_t level) {
  record_.setSecurity(level);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::age(std::uint8_t years) {
  record_.setAge(years);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::timesCalled(std::int16_t count) {
  record_.setTimesCalled(count);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::messagesPosted(std::int16_t count) {
  record_.setMessagesPosted(count);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::lostCarriers(std::int16_t count) {
  record_.setLostCarriers(count);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::transfers(std::int16_t uploads, std::int16_t downloads, std::uint16_t uploadKB,
                                                std::uint16_t downloadKB) {
  record_.setUploads(uploads);
  record_.setDownloads(downloads);
  record_.setUploadKB(uploadKB);
  record_.setDownloadKB(downloadKB);
  return *this;
}
// Replaces the whole attribute byte, so call it before deleted() or noKill(), whose bits it would
// otherwise overwrite.
UserRecordBuilder& UserRecordBuilder::attributes(std::uint8_t bits) {
  record_.setAttributes(bits);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::flags(int set, std::uint8_t bits) {
  record_.setFlags(set, bits);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::deleted(bool on) {
  // kDeleted is a bit number, so it is shifted into a mask. The other attribute bits keep their
  // values whether the bit is set or cleared.
  std::uint8_t bit = 1u << user_attribute::kDeleted;
  record_.setAttributes(on ? (record_.attributes() | bit) : (record_.attributes() & ~bit));
  return *this;
}
UserRecordBuilder& UserRecordBuilder::noKill(bool on) {
  std::uint8_t bit = 1u << user_attribute::kNoKill;
  record_.setAttributes(on ? (record_.attributes() | bit) : (record_.attributes() & ~bit));
  return *this;
}
// Matters only for a record built on its own: UserBaseBuilder::userRecords overwrites the index
// with the user's link.
UserRecordBuilder& UserRecordBuilder::extraIndex(std::int16_t index) {
  record_.setExtraIndex(index);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::byte(std::size_t offset, std::uint8_t value) {
  record_.setU8(offset, value);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::rawNameField(std::uint8_t length, std::string_view characters) {
  putRawPString(record_.data(), 35, length, characters);
  return *this;
}
UserRecordBuilder& UserRecordBuilder::rawCityField(std::uint8_t length, std::string_view characters) {
  // The city field follows the name's length byte and 35 characters, so it starts at offset 36.
  // With its own length byte it takes offsets 36 to 61.
  putRawPString(record_.data() + 36, 25, length, characters);
  return *this;
}

// ---- ExtraUserRecordBuilder -------------------------------------------------

ExtraUserRecordBuilder::ExtraUserRecordBuilder() : record_(newExtraRecord()) {}

ExtraUserRecordBuilder& ExtraUserRecordBuilder::name(std::string_view text) {
  record_.setName(text);
  // Tells UserBaseBuilder::extraRecords to keep this name instead of copying the user's.
  hasName_ = true;
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::alias(std::string_view text) {
  record_.setAlias(text);
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::comment(std::string_view text) {
  record_.setComment(text);
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::birthDate(std::string_view text) {
  record_.setBirthDate(text);
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::firstCallDate(std::string_view text) {
  record_.setFirstCallDate(text);
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::extraAttributes(std::uint16_t bits) {
  record_.setExtraAttributes(bits);
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::colour(int index, std::uint8_t value) {
  record_.setColour(index, value);
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::minutesOnline(std::int32_t minutes) {
  record_.setMinutesOnline(minutes);
  return *this;
}
ExtraUserRecordBuilder& ExtraUserRecordBuilder::userIndex(std::int16_t index) {
  record_.setUserIndex(index);
  // Tells UserBaseBuilder::extraRecords to keep this index, right or wrong, instead of filling in
  // the user's number.
  hasUserIndex_ = true;
  return *this;
}
// Sets neither hasName_ nor hasUserIndex_, so within a UserBaseBuilder the name and user index are
// still filled in over bytes set here.
ExtraUserRecordBuilder& ExtraUserRecordBuilder::byte(std::size_t offset, std::uint8_t value) {
  record_.setU8(offset, value);
  return *this;
}

// ---- LastReadRecordBuilder / NameIndexRecordBuilder ---------------------------

LastReadRecordBuilder& LastReadRecordBuilder::board(int board, std::int16_t lastRead) {
  record_.setLastRead(board, lastRead);
  return *this;
}

NameIndexRecordBuilder& NameIndexRecordBuilder::name(std::string_view text) {
  name_ = text;
  return *this;
}
NameIndexRecordBuilder& NameIndexRecordBuilder::alias(std::string_view text) {
  alias_ = text;
  return *this;
}
// Raw values win over name() and alias() in build(), whatever the order of the calls.
NameIndexRecordBuilder& NameIndexRecordBuilder::rawCrcs(std::int32_t nameCrc, std::int32_t aliasCrc) {
  raw_ = {nameCrc, aliasCrc};
  return *this;
}

NameIndexRecord NameIndexRecordBuilder::build() const {
  NameIndexRecord record;
  if (raw_) {
    record.setNameCrc(raw_->first);
    record.setAliasCrc(raw_->second);
    return record;
  }
  // The text is put in upper case first, so "Ann Lee" and "ANN LEE" give the same CRC.
  std::int32_t nameCrc = crc32(toUpper(name_));
  record.setNameCrc(nameCrc);
  record.setAliasCrc(alias_.empty() ? nameCrc : crc32(toUpper(alias_)));
  return record;
}

// ---- UserBaseBuilder ------------------------------------------------------

const char* userFileName(UserFile file) {
  switch (file) {
    case UserFile::kUsers: return "USERS.BBS";
    case UserFile::kExtras: return "KUSERS.BBS";
    case UserFile::kLastRead: return "LASTREAD.BBS";
    case UserFile::kNameIndex: return "NAMEIDX.BBS";
  }
  return "";
}

// The three lists grow together, so one index finds a user's parts in each of them. The builders
// are copied: changing one after this call has no effect on the base.
UserBaseBuilder& UserBaseBuilder::add(const UserRecordBuilder& user, const ExtraUserRecordBuilder& extra,
                                      const LastReadRecordBuilder& lastRead) {
  users_.push_back(user);
  extras_.push_back(extra);
  lastReads_.push_back(lastRead);
  return *this;
}

// Position i of the list belongs to user i. A sorted copy must read 0, 1, 2 and so on: {2, 0, 1}
// passes, while {0, 0, 2} sorts to a 0 at index 1 and throws. The number of users is not compared
// here but in extraPosition, so the order may be set before the users are added.
UserBaseBuilder& UserBaseBuilder::extraOrder(std::vector<int> positions) {
  std::vector<int> sorted = positions;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] != static_cast<int>(i)) throw std::invalid_argument("extraOrder: not a permutation");
  extraOrder_ = std::move(positions);
  return *this;
}

// Orphans come after the users' records: with three users the first is record 3. They are built as
// given, without a name or index filled in.
UserBaseBuilder& UserBaseBuilder::orphanExtra(const ExtraUserRecordBuilder& extra) {
  orphans_.push_back(extra);
  return *this;
}

// Changes only the index in the user's main record; the extended record keeps its place and its
// pointer back. A second call for the same user replaces the first.
UserBaseBuilder& UserBaseBuilder::pointExtraAt(int user, std::int16_t extraIndex) {
  brokenLinks_[user] = extraIndex;
  return *this;
}

UserBaseBuilder& UserBaseBuilder::omit(UserFile file) {
  omitted_.insert(file);
  return *this;
}

UserBaseBuilder& UserBaseBuilder::truncate(UserFile file, std::size_t length) {
  truncated_[file] = length;
  return *this;
}

// Repeated calls add up, whereas a repeated truncate replaces the earlier length.
UserBaseBuilder& UserBaseBuilder::appendBytes(UserFile file, std::string_view bytes) {
  appended_[file].append(bytes);
  return *this;
}

// Without an order, user i has record i. With one, its length must equal the number of users at
// the time the records are built.
int UserBaseBuilder::extraPosition(int user) const {
  if (extraOrder_.empty()) return user;
  if (extraOrder_.size() != users_.size()) throw std::logic_error("extraOrder: one position per user");
  return extraOrder_[static_cast<std::size_t>(user)];
}

std::vector<UserRecord> UserBaseBuilder::userRecords() const {
  std::vector<UserRecord> records;
  for (std::size_t i = 0; i < users_.size(); ++i) {
    UserRecord r = users_[i].build();
    auto broken = brokenLinks_.find(static_cast<int>(i));
    // A link set by pointExtraAt takes precedence over the position the record really has.
    r.setExtraIndex(broken != brokenLinks_.end() ? broken->second
                                                 : static_cast<std::int16_t>(extraPosition(static_cast<int>(i))));
    records.push_back(r);
  }
  return records;
}

std::vector<ExtraUserRecord> UserBaseBuilder::extraRecords() const {
  // Sized up front because the records are not placed in user order. With extraOrder {2, 0, 1},
  // user 0's record goes to slot 2, user 1's to slot 0 and user 2's to slot 1; a permutation fills
  // each slot once.
  std::vector<ExtraUserRecord> records(users_.size());
  for (std::size_t i = 0; i < users_.size(); ++i) {
    ExtraUserRecord r = extras_[i].build();
    // Copies the field rather than the text, so a length or padding set with rawNameField appears
    // in both files.
    if (!extras_[i].hasName()) r.setNameField(users_[i].build().nameField());
    if (!extras_[i].hasUserIndex()) r.setUserIndex(static_cast<std::int16_t>(i));
    records[static_cast<std::size_t>(extraPosition(static_cast<int>(i)))] = r;
  }
  for (const ExtraUserRecordBuilder& orphan : orphans_) records.push_back(orphan.build());
  return records;
}

std::vector<LastReadRecord> UserBaseBuilder::lastReadRecords() const {
  std::vector<LastReadRecord> records;
  for (const LastReadRecordBuilder& b : lastReads_) records.push_back(b.build());
  return records;
}

std::vector<NameIndexRecord> UserBaseBuilder::nameIndexRecords() const {
  std::vector<UserRecord> users = userRecords();
  std::vector<NameIndexRecord> records;
  // Pairs each user with the extended builder added alongside it, not with the record extraIndex
  // points at, so a broken link does not change the pairing. Orphans get no entry.
  for (std::size_t i = 0; i < users.size(); ++i)
    records.push_back(nameIndexFor(users[i], extras_[i].build()));
  return records;
}

std::string UserBaseBuilder::recordBytes(UserFile file) const {
  switch (file) {
    case UserFile::kUsers: return recordFileBytes(userRecords());
    case UserFile::kExtras: return recordFileBytes(extraRecords());
    case UserFile::kLastRead: return recordFileBytes(lastReadRecords());
    case UserFile::kNameIndex: return recordFileBytes(nameIndexRecords());
  }
  return {};
}

// The options apply in a fixed order, whatever order they were set in: omission first, then the
// cut, then the added bytes. A 400-byte file cut to 100 with 3 bytes appended ends up with 103.
std::optional<std::string> UserBaseBuilder::bytes(UserFile file) const {
  if (omitted_.count(file)) return std::nullopt;
  std::string content = recordBytes(file);
  auto cut = truncated_.find(file);
  // The minimum keeps a length beyond the end from padding the file with zero bytes.
  if (cut != truncated_.end()) content.resize(std::min(content.size(), cut->second));
  auto extra = appended_.find(file);
  if (extra != appended_.end()) content += extra->second;
  return content;
}

void UserBaseBuilder::write(const std::string& hostDir) const {
  for (UserFile file : {UserFile::kUsers, UserFile::kExtras, UserFile::kLastRead, UserFile::kNameIndex}) {
    std::optional<std::string> content = bytes(file);
    // The directory and name are joined without a separator. An omitted file is skipped, not
    // deleted, so one already in the directory stays there.
    if (content) writeHostFile(hostDir + userFileName(file), *content);
  }
}

}  // namespace kt::fixture
