// GAR and GAS: clear or set one user attribute of every user of a security level.
#include <string>
#include <vector>

#include "common/command_refusal.h"
#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "platform/dos_error.h"
#include "users/global_change_arguments.h"
#include "users/user_base_changes.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

namespace {

// Attributes 0..7 are bits of UserRecord::attributes, 8..17 bits of
// ExtraUserRecord::extraAttributes.
constexpr int kFirstExtraAttribute = 8;

// Other bits keep their value: setting bit 1 of 5 gives 7, clearing bit 0 of 5 gives 4. The casts
// bring the result back to the field's own width after the arithmetic widened it to int.
template <typename Bits>
Bits withBit(Bits value, int bit, bool set) {
  Bits mask = static_cast<Bits>(1u << bit);
  return static_cast<Bits>(set ? (value | mask) : (value & ~mask));
}

// `selected` runs parallel to `users`, and the position in it is also the record number in the
// file. Changes are gathered first and handed over in one call.
void changeMainAttribute(std::vector<UserRecord>& users, const std::vector<bool>& selected, int attribute, bool set,
                         const std::string& usersPath) {
  InPlaceChanges changes;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (!selected[i]) continue;
    changeRecord(changes, usersPath, i, users[i],
                 [&](UserRecord& user) { user.setAttributes(withBit(user.attributes(), attribute, set)); });
  }
  writeUserBaseChanges(changes);
}

// Users are selected by their main record but changed in the extended one, so each record is
// reached through extraIndex and not through the user's own position.
void changeExtraAttribute(const std::vector<UserRecord>& users, const std::vector<bool>& selected, int attribute,
                          bool set) {
  const std::string extraPath = systemConfig().bbsDir + kExtraUsersFile;
  std::vector<ExtraUserRecord> extras = readAllRecords<ExtraUserRecord>(extraPath);
  // A pointer outside KUSERS.BBS ends the run before anything is written:
  // following it would write a record beyond the end of the file.
  for (std::size_t i = 0; i < users.size(); ++i) {
    std::int16_t index = users[i].extraIndex();
    // Only selected users are checked, so a bad link of another user does not stop the run. The
    // test for a negative index comes before the cast, which would turn it into a huge number.
    if (selected[i] && (index < 0 || static_cast<std::size_t>(index) >= extras.size()))
      throw DosError(dos_error::kBadRecordNumber, "extended record of " + users[i].name() + " outside KUSERS.BBS");
  }
  InPlaceChanges changes;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (!selected[i]) continue;
    const auto index = static_cast<std::size_t>(users[i].extraIndex());
    changeRecord(changes, extraPath, index, extras[index], [&](ExtraUserRecord& extra) {
      // Attribute 8 is bit 0 here, attribute 17 bit 9.
      extra.setExtraAttributes(withBit(extra.extraAttributes(), attribute - kFirstExtraAttribute, set));
    });
  }
  writeUserBaseChanges(changes);
}

// Both commands run through here and differ in `set` and their texts. Arguments are checked
// completely before the user base is locked or read, so a refusal touches no file.
void changeAttribute(const std::string& arguments, bool set, const char* heading, const char* helpTopic) {
  writeHeading(heading);
  std::optional<GlobalChange> change = parseGlobalChange(arguments);
  if (!change) {
    showHelp(helpTopic);
    return;
  }
  writeLine("Security: " + change->securityWord + crlf(1));
  // Written without a line end, so that the attribute's name or the refusal follows on the same
  // line.
  writeLine("Attribute: ");
  std::optional<int> attribute = parseAttributeWord(change->valueWord);
  if (!attribute) {
    writeLine("Invalid Attribute" + crlf(2));
    noteRefusal();
    showHelp("attrib");
    return;
  }
  writeLine(userAttributeName(*attribute) + crlf(1));

  // Taken before the records are read and held until the function returns, because the changes are
  // worked out from what is read here.
  const FamilyLock userBase = holdUserBase();
  const std::string usersPath = systemConfig().bbsDir + kUsersFile;
  std::vector<UserRecord> users = readAllRecords<UserRecord>(usersPath);
  std::vector<bool> selected(users.size());
  for (std::size_t i = 0; i < users.size(); ++i) selected[i] = change->selection.selects(users[i]);
  if (*attribute < kFirstExtraAttribute)
    changeMainAttribute(users, selected, *attribute, set, usersPath);
  else
    changeExtraAttribute(users, selected, *attribute, set);
}

}  // namespace

void garCommand(const std::string& arguments) { changeAttribute(arguments, false, "Global Attribute Reset", "gar"); }

void gasCommand(const std::string& arguments) { changeAttribute(arguments, true, "Global Attribute Set", "gas"); }

}  // namespace kt
