#pragma once
// The four files of the user base: USERS.BBS (one main record per user),
// KUSERS.BBS (one extended record per user, linked both ways), LASTREAD.BBS and
// NAMEIDX.BBS (parallel to USERS.BBS).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/record.h"

namespace kt {

inline constexpr const char* kUsersFile = "users.bbs";
inline constexpr const char* kExtraUsersFile = "kusers.bbs";
inline constexpr const char* kLastReadFile = "lastread.bbs";
inline constexpr const char* kNameIndexFile = "nameidx.bbs";
// The backups of a rewrite, in bbsDir beside the files.
inline constexpr const char* kUsersBackup = "users.bak";
inline constexpr const char* kExtraUsersBackup = "kusers.bak";
inline constexpr const char* kLastReadBackup = "lastread.bak";
inline constexpr const char* kNameIndexBackup = "nameidx.bak";

// The characters of the PString(maxLength) at `offset` of `record`, which
// holds the field (a length byte beyond the field yields only the field's
// characters).
inline std::string_view pstringChars(std::string_view record, std::size_t offset, std::size_t maxLength) {
  return record.substr(offset + 1, std::min<std::size_t>(static_cast<unsigned char>(record[offset]), maxLength));
}

// User attributes 0..7 live in UserRecord::attributes, 8..17 in
// ExtraUserRecord::extraAttributes.
namespace user_attribute {
inline constexpr int kDeleted = 0;
inline constexpr int kNoKill = 4;
inline constexpr int kCount = 18;
}  // namespace user_attribute
// "Deleted", "Screen Clear Codes", ... "No Hotkeys" by attribute number.
const char* userAttributeName(int number);

class UserRecord : public FixedRecord<158> {
 public:
  using FixedRecord::FixedRecord;
  std::string name() const { return pstring(0, 35); }
  void setName(std::string_view v) { setPString(0, 35, v); }
  // The characters of name() as a view into the record (so with every
  // xChars() beside a text field x()).
  std::string_view nameChars() const { return pstringChars(bytes(), 0, 35); }
  // The whole 36-byte name field: length byte, characters and padding.
  std::string_view nameField() const { return bytes().substr(0, kNameFieldWidth); }
  std::string city() const { return std::string(cityChars()); }
  std::string_view cityChars() const { return pstringChars(bytes(), 36, 25); }
  void setCity(std::string_view v) { setPString(36, 25, v); }
  std::string password() const { return std::string(passwordChars()); }
  std::string_view passwordChars() const { return pstringChars(bytes(), 62, 15); }
  void setPassword(std::string_view v) { setPString(62, 15, v); }
  std::string dataPhone() const { return std::string(dataPhoneChars()); }
  std::string_view dataPhoneChars() const { return pstringChars(bytes(), 78, 12); }
  void setDataPhone(std::string_view v) { setPString(78, 12, v); }
  std::string homePhone() const { return std::string(homePhoneChars()); }
  std::string_view homePhoneChars() const { return pstringChars(bytes(), 91, 12); }
  void setHomePhone(std::string_view v) { setPString(91, 12, v); }
  std::string lastCallTime() const { return std::string(lastCallTimeChars()); }
  std::string_view lastCallTimeChars() const { return pstringChars(bytes(), 104, 5); }
  void setLastCallTime(std::string_view v) { setPString(104, 5, v); }
  std::string lastCallDate() const { return std::string(lastCallDateChars()); }  // mm-dd-yy
  std::string_view lastCallDateChars() const { return pstringChars(bytes(), 110, 8); }
  void setLastCallDate(std::string_view v) { setPString(110, 8, v); }
  std::uint8_t attributes() const { return u8(119); }
  void setAttributes(std::uint8_t v) { setU8(119, v); }
  // Flag set 0..3 (A..D); flag n (1..8) is bit n-1.
  std::uint8_t flags(int set) const { return u8(120 + set); }
  void setFlags(int set, std::uint8_t v) { setU8(120 + set, v); }
  std::int16_t messagesPosted() const { return s16(128); }
  void setMessagesPosted(std::int16_t v) { setS16(128, v); }
  std::int16_t highMsgRead() const { return s16(130); }
  void setHighMsgRead(std::int16_t v) { setS16(130, v); }
  std::int16_t security() const { return s16(132); }
  void setSecurity(std::int16_t v) { setS16(132, v); }
  std::int16_t timesCalled() const { return s16(134); }
  void setTimesCalled(std::int16_t v) { setS16(134, v); }
  std::int16_t uploads() const { return s16(136); }
  void setUploads(std::int16_t v) { setS16(136, v); }
  std::int16_t downloads() const { return s16(138); }
  void setDownloads(std::int16_t v) { setS16(138, v); }
  std::uint16_t uploadKB() const { return u16(140); }
  void setUploadKB(std::uint16_t v) { setU16(140, v); }
  std::uint16_t downloadKB() const { return u16(142); }
  void setDownloadKB(std::uint16_t v) { setU16(142, v); }
  std::int16_t bbsCount() const { return s16(144); }  // copied by CALLERS into the mailer's history
  void setBbsCount(std::int16_t v) { setS16(144, v); }
  std::int16_t lostCarriers() const { return s16(kLostCarriersOffset); }
  void setLostCarriers(std::int16_t v) { setS16(kLostCarriersOffset, v); }
  std::uint8_t age() const { return u8(152); }
  void setAge(std::uint8_t v) { setU8(152, v); }
  std::int16_t extraIndex() const { return s16(153); }
  void setExtraIndex(std::int16_t v) { setS16(153, v); }

  bool hasAttribute(int bit) const { return (attributes() >> bit) & 1; }
  bool isDeleted() const { return hasAttribute(user_attribute::kDeleted); }
  bool isNoKill() const { return hasAttribute(user_attribute::kNoKill); }
  // PACK removes a deleted user unless "No-Kill" protects it.
  bool isRemovable() const { return isDeleted() && !isNoKill(); }

  static constexpr std::size_t kNameFieldWidth = 36;
  // Where the lost-carrier count lies, for the commands that change it alone.
  static constexpr std::size_t kLostCarriersOffset = 150;
};

class ExtraUserRecord : public FixedRecord<684> {
 public:
  using FixedRecord::FixedRecord;
  std::string name() const { return pstring(0, 35); }
  void setName(std::string_view v) { setPString(0, 35, v); }
  // Copies a whole 36-byte name field (a UserRecord's nameField) as it is.
  void setNameField(std::string_view field) {
    std::memcpy(data(), field.data(), std::min<std::size_t>(field.size(), 36));
  }
  std::string birthDate() const { return std::string(birthDateChars()); }
  std::string_view birthDateChars() const { return pstringChars(bytes(), 36, 8); }
  void setBirthDate(std::string_view v) { setPString(36, 8, v); }
  std::uint16_t extraAttributes() const { return u16(45); }
  void setExtraAttributes(std::uint16_t v) { setU16(45, v); }
  std::string firstCallDate() const { return std::string(firstCallDateChars()); }
  std::string_view firstCallDateChars() const { return pstringChars(bytes(), 57, 8); }
  void setFirstCallDate(std::string_view v) { setPString(57, 8, v); }
  std::string comment() const { return std::string(commentChars()); }
  std::string_view commentChars() const { return pstringChars(bytes(), 91, 79); }
  void setComment(std::string_view v) { setPString(91, 79, v); }
  std::int16_t userIndex() const { return s16(172); }
  void setUserIndex(std::int16_t v) { setS16(172, v); }
  std::uint8_t colour(int i) const { return u8(174 + i); }  // i = 0..9
  void setColour(int i, std::uint8_t v) { setU8(174 + i, v); }
  std::string alias() const { return pstring(185, 35); }
  void setAlias(std::string_view v) { setPString(185, 35, v); }
  // The characters of alias() as a view into the record.
  std::string_view aliasChars() const { return pstringChars(bytes(), 185, 35); }
  std::int32_t minutesOnline() const { return s32(221); }
  void setMinutesOnline(std::int32_t v) { setS32(221, v); }
  std::uint8_t callsToday() const { return u8(249); }
  void setCallsToday(std::uint8_t v) { setU8(249, v); }
};

// 200 last-read message numbers, board b (1..200) at value b-1.
class LastReadRecord : public FixedRecord<400> {
 public:
  using FixedRecord::FixedRecord;
  std::int16_t lastRead(int board) const { return s16(2 * (board - 1)); }
  void setLastRead(int board, std::int16_t v) { setS16(2 * (board - 1), v); }
};

class NameIndexRecord : public FixedRecord<9> {
 public:
  using FixedRecord::FixedRecord;
  std::int32_t nameCrc() const { return s32(0); }
  void setNameCrc(std::int32_t v) { setS32(0, v); }
  std::int32_t aliasCrc() const { return s32(4); }
  void setAliasCrc(std::int32_t v) { setS32(4, v); }
};

// The index entry of a user: CRCs of the upper-cased name and alias (an empty
// alias gives the name's CRC), the last byte zero.
NameIndexRecord nameIndexFor(const UserRecord& user, const ExtraUserRecord& extra);
NameIndexRecord nameIndexOf(std::string_view name, std::string_view alias);
// The CRC the index keeps of a name or alias: crc32 of its characters
// converted to upper case.
std::int32_t nameIndexCrc(std::string_view text);

// The extended record written for a user who has none (the name still unset).
ExtraUserRecord newExtraRecord();

}  // namespace kt
