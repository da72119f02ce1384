/*
 * Locates answer files and takes their text apart for the commands that work on them.
 * answerFileLines cuts the bytes into lines, and the two header functions then tell which lines
 * open a block and for whom; they share nameBefore and differ in the marker and the trimming.
 */
#include "users/answer_file.h"

#include "common/system_config.h"
#include "common/text.h"

namespace kt {

namespace {

constexpr std::size_t kNameStart = 3;  // the fourth character

std::optional<std::string> nameBefore(std::string_view line, std::string_view marker) {
  if (!startsWith(line, "**")) return std::nullopt;
  std::size_t at = line.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  // A marker that leaves no room for a name still makes a header, with an empty name: in "**
  // answered on x" the text " answered" is found at 2.
  if (at <= kNameStart) return std::string();
  return std::string(line.substr(kNameStart, at - kNameStart));
}

}  // namespace

std::string answerFilePath(const std::string& name) { return systemConfig().bbsDir + name + ".ASW"; }

std::string answerBackupPath(const std::string& name) { return systemConfig().bbsDir + name + ".BAK"; }

std::vector<std::string> answerFileLines(std::string_view bytes) {
  // Without a Ctrl-Z find gives npos and substr keeps everything.
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    lines.emplace_back(bytes.substr(0, end));
    // A last line without CR LF is taken whole and ends the loop; a CR LF at the very end adds no
    // empty line.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 2);
  }
  return lines;
}

std::optional<std::string> packHeaderName(std::string_view line) { return nameBefore(line, " answered"); }

std::optional<std::string> commentHeaderName(std::string_view line) {
  // This marker has no leading blank, so the blank after the name is cut out with it and must be
  // trimmed for the name to match a user's.
  std::optional<std::string> name = nameBefore(line, "answered on");
  if (name) *name = trimTrailingBlanks(*name);
  return name;
}

}  // namespace kt
