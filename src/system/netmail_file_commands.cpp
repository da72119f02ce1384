// FATT and FREQ: a netmail message in the BBS's netmail directory that sends
// a file to another system or requests files from it.
#include <string>

#include "bbsfiles/config_files.h"
#include "common/command_refusal.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/words.h"
#include "system/netmail_message.h"
#include "system/netmail_message_file.h"
#include "system/system_commands.h"

namespace kt {

namespace {

NetmailAddress thisSystemsAddress(const std::string& config) {
  using namespace config_bbs;
  return {static_cast<std::uint16_t>(readS16Field(config, kZone)), static_cast<std::uint16_t>(readS16Field(config, kNet)),
          static_cast<std::uint16_t>(readS16Field(config, kNode))};
}

std::string netmailDirectory(const std::string& config) {
  const std::string directory = readPStringField(config, config_bbs::kNetmailDir, config_bbs::kNetmailDirWidth);
  // A blank field names no directory: the messages would land wherever ktool runs.
  if (directory.empty()) throw DosError(dos_error::kPathNotFound, "CONFIG.BBS names no netmail directory");
  return withTrailingSeparator(directory);
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The file as the mailer will look for it, from a directory of its own: a
// path that is not a full one is completed from the current directory, in its
// DOS form when it lies on a mapped drive ("FILES\NEWS.ZIP" in C:\BBS is
// C:\BBS\FILES\NEWS.ZIP, "\FILES\NEWS.ZIP" is C:\FILES\NEWS.ZIP). A name on
// another drive than the current one ("D:NEWS.ZIP") is left as typed: that
// drive's current directory is not known here.
std::string fullFilePath(const std::string& file) {
  const bool hasDrive = file.size() >= 2 && file[1] == ':';
  const std::string_view rest = std::string_view(file).substr(hasDrive ? 2 : 0);
  const bool fromRoot = !rest.empty() && isSeparator(rest[0]);
  if (fromRoot && (hasDrive || isHostPath(file))) return file;
  const std::string current = env().currentDirectory();
  const bool currentHasDrive = current.size() >= 2 && current[1] == ':';
  if (fromRoot) return currentHasDrive ? current.substr(0, 2) + file : file;
  if (hasDrive && !(currentHasDrive && toUpperChar(current[0]) == toUpperChar(file[0]))) return file;
  return withTrailingSeparator(current) + std::string(rest);
}

void createNetmail(NetmailMessage message, const std::string& addressWord, const std::string& what) {
  const std::string config = systemConfig().toolDir + config_bbs::kFileName;
  message.destination = *parseNetmailAddress(addressWord);
  message.origin = thisSystemsAddress(config);
  const std::string directory = netmailDirectory(config);
  // A subject cut to its field would attach or request another file.
  if (!netmailSubjectFits(message.subject)) {
    writeLine("Can't create MSG file" + crlf(2));
    noteRefusal();
    return;
  }
  std::optional<NewMessageFile> created = createNextMessageFile(directory);
  if (!created) {
    writeLine("Can't create MSG file" + crlf(2));
    noteRefusal();
    return;
  }
  writeLine("Creating " + what + " " + toUpper(created->path) + crlf(2));
  message.written = env().now();
  const std::string bytes = storedMessageBytes(message);
  try {
    created->file->writeAt(0, bytes.data(), bytes.size());
    created->file->close();
  } catch (const DosError&) {
    // A message cut short is no message for the mailer to send.
    created->file.reset();
    try {
      env().remove(created->path);
    } catch (const DosError&) {
    }
    throw;
  }
}

// The words, or nothing when the help was shown instead.
std::optional<WordList> netmailWords(const std::string& arguments, const std::string& topic) {
  const WordList words = splitWords(arguments);
  // Without names (word 3) there is nothing to send or request.
  if (words[1].empty() || words[2].empty() || words[3].empty() || !parseNetmailAddress(words[2])) {
    showHelp(topic);
    showHelp("nattr");
    return std::nullopt;
  }
  return words;
}

}  // namespace

void fileAttachCommand(const std::string& arguments) {
  writeHeading("Matrix File Attach");
  const std::optional<WordList> words = netmailWords(arguments, "fatt");
  if (!words) return;
  // A DOS name may hold "_" itself: the file as typed is looked for first.
  const std::string& typed = (*words)[3];
  std::string file = typed;
  if (!fileExists(file)) {
    file = blanksFromUnderscores(typed);
    if (!fileExists(file)) {
      writeLine("Can't find " + file + crlf(2));
      noteRefusal();
      return;
    }
  }
  NetmailMessage message;
  message.kind = NetmailKind::kFileAttach;
  message.letters = (*words)[1];
  message.subject = fullFilePath(trimLeadingBlanks(file));
  createNetmail(message, (*words)[2], "file attach");
}

void fileRequestCommand(const std::string& arguments) {
  writeHeading("Matrix File Request");
  const std::optional<WordList> words = netmailWords(arguments, "freq");
  if (!words) return;
  NetmailMessage message;
  message.kind = NetmailKind::kFileRequest;
  message.letters = (*words)[1];
  message.subject = blanksFromUnderscores((*words)[3]);
  createNetmail(message, (*words)[2], "file request");
}

}  // namespace kt
