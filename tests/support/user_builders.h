#pragma once
// Builders of the user base files for tests, the demo BBS and the benchmark
// data: one builder per record layout, each setting only the fields a caller
// names, and UserBaseBuilder, which writes the four files of a user base.
//
//   UserBaseBuilder base;
//   base.add(UserRecordBuilder("John Smith").security(20).deleted());
//   base.add(UserRecordBuilder("Ann Lee"), ExtraUserRecordBuilder().alias("Annie"));
//   base.pointExtraAt(1, -1);          // a broken link
//   base.write(bbs.bbsDir());           // USERS.BBS, KUSERS.BBS, LASTREAD.BBS, NAMEIDX.BBS
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/user_files.h"

namespace kt::fixture {

// USERS.BBS record. Starts as zero bytes with the name set (the BBS pads text
// fields with blanks) and the extra index 0.
class UserRecordBuilder {
 public:
  explicit UserRecordBuilder(std::string_view name = "Test User");
  UserRecordBuilder& name(std::string_view text);
  UserRecordBuilder& city(std::string_view text);
  UserRecordBuilder& password(std::string_view text);
  UserRecordBuilder& lastCall(std::string_view date, std::string_view time = "12:00");  // "mm-dd-yy"
  UserRecordBuilder& security(std::int16_t level);
  UserRecordBuilder& age(std::uint8_t years);
  UserRecordBuilder& timesCalled(std::int16_t count);
  UserRecordBuilder& messagesPosted(std::int16_t count);
  UserRecordBuilder& lostCarriers(std::int16_t count);
  UserRecordBuilder& transfers(std::int16_t uploads, std::int16_t downloads, std::uint16_t uploadKB,
                               std::uint16_t downloadKB);
  UserRecordBuilder& attributes(std::uint8_t bits);
  // The flags of set 0..3 (A..D): flag n (1..8) is bit n-1.
  UserRecordBuilder& flags(int set, std::uint8_t bits);
  UserRecordBuilder& deleted(bool on = true);
  UserRecordBuilder& noKill(bool on = true);
  UserRecordBuilder& extraIndex(std::int16_t index);
  // Any byte, e.g. one the program does not interpret.
  UserRecordBuilder& byte(std::size_t offset, std::uint8_t value);
  // The raw name field: length byte and 35 characters as given (padding kept).
  UserRecordBuilder& rawNameField(std::uint8_t length, std::string_view characters);
  UserRecordBuilder& rawCityField(std::uint8_t length, std::string_view characters);

  UserRecord build() const { return record_; }

 private:
  UserRecord record_;
};

// KUSERS.BBS record. Starts as the record the BBS writes for a new user
// (newExtraRecord); the name is filled in by UserBaseBuilder unless set here.
class ExtraUserRecordBuilder {
 public:
  ExtraUserRecordBuilder();
  ExtraUserRecordBuilder& name(std::string_view text);
  ExtraUserRecordBuilder& alias(std::string_view text);
  ExtraUserRecordBuilder& comment(std::string_view text);
  ExtraUserRecordBuilder& birthDate(std::string_view text);
  ExtraUserRecordBuilder& firstCallDate(std::string_view text);
  ExtraUserRecordBuilder& extraAttributes(std::uint16_t bits);
  ExtraUserRecordBuilder& colour(int index, std::uint8_t value);
  ExtraUserRecordBuilder& minutesOnline(std::int32_t minutes);
  ExtraUserRecordBuilder& userIndex(std::int16_t index);
  ExtraUserRecordBuilder& byte(std::size_t offset, std::uint8_t value);

  bool hasName() const { return hasName_; }
  bool hasUserIndex() const { return hasUserIndex_; }
  ExtraUserRecord build() const { return record_; }

 private:
  ExtraUserRecord record_;
  bool hasName_ = false;
  bool hasUserIndex_ = false;
};

// LASTREAD.BBS record: 400 zero bytes unless boards are set.
class LastReadRecordBuilder {
 public:
  LastReadRecordBuilder& board(int board, std::int16_t lastRead);
  LastReadRecord build() const { return record_; }

 private:
  LastReadRecord record_;
};

// NAMEIDX.BBS record: the CRCs of a name and an alias as the BBS stores them,
// or raw values.
class NameIndexRecordBuilder {
 public:
  NameIndexRecordBuilder& name(std::string_view text);
  NameIndexRecordBuilder& alias(std::string_view text);  // empty: the name's CRC
  NameIndexRecordBuilder& rawCrcs(std::int32_t nameCrc, std::int32_t aliasCrc);
  NameIndexRecord build() const;

 private:
  std::string name_;
  std::string alias_;
  std::optional<std::pair<std::int32_t, std::int32_t>> raw_;
};

// The bytes of a file holding exactly `records`.
template <typename Record>
std::string recordFileBytes(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& r : records) bytes.append(r.bytes());
  return bytes;
}

enum class UserFile { kUsers, kExtras, kLastRead, kNameIndex };

// The DOS name of a user file as the BBS's directory shows it ("USERS.BBS").
const char* userFileName(UserFile file);

// The four files of a user base. By default they are linked soundly: user i's
// extended record is KUSERS.BBS record i (or the order chosen with
// extraOrder), it carries the user's name and points back at i; LASTREAD.BBS
// and NAMEIDX.BBS hold one record per user.
class UserBaseBuilder {
 public:
  UserBaseBuilder& add(const UserRecordBuilder& user, const ExtraUserRecordBuilder& extra = {},
                       const LastReadRecordBuilder& lastRead = {});
  std::size_t userCount() const { return users_.size(); }

  // KUSERS.BBS position of each user's extended record, a permutation of
  // 0..n-1 (sound links in another order, as a SORT leaves them).
  UserBaseBuilder& extraOrder(std::vector<int> positions);
  // Extended records that no user points at, appended to KUSERS.BBS.
  UserBaseBuilder& orphanExtra(const ExtraUserRecordBuilder& extra);
  // Breaks one link: user `user` gets this extraIndex, whatever it points at.
  UserBaseBuilder& pointExtraAt(int user, std::int16_t extraIndex);
  // Leaves a file out, cuts it to `length` bytes or appends bytes to it.
  UserBaseBuilder& omit(UserFile file);
  UserBaseBuilder& truncate(UserFile file, std::size_t length);
  UserBaseBuilder& appendBytes(UserFile file, std::string_view bytes);

  // The records as they will be written.
  std::vector<UserRecord> userRecords() const;
  std::vector<ExtraUserRecord> extraRecords() const;
  std::vector<LastReadRecord> lastReadRecords() const;
  std::vector<NameIndexRecord> nameIndexRecords() const;

  // File contents with the options applied; nothing for an omitted file.
  std::optional<std::string> bytes(UserFile file) const;
  // Writes the files into a host directory (ending in "/"), under the names
  // of userFileName.
  void write(const std::string& hostDir) const;

 private:
  int extraPosition(int user) const;
  std::string recordBytes(UserFile file) const;

  std::vector<UserRecordBuilder> users_;
  std::vector<ExtraUserRecordBuilder> extras_;
  std::vector<LastReadRecordBuilder> lastReads_;
  std::vector<int> extraOrder_;
  std::vector<ExtraUserRecordBuilder> orphans_;
  std::map<int, std::int16_t> brokenLinks_;
  std::set<UserFile> omitted_;
  std::map<UserFile, std::size_t> truncated_;
  std::map<UserFile, std::string> appended_;
};

}  // namespace kt::fixture
