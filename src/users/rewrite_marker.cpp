/*
 * Turns a list of renames into marker text and back, and carries the renames out. markerText and
 * parseMarker must agree on the heading, the tab-separated fields and the end line, since a text
 * that departs from them is refused as a whole. doRenames works from the list alone and reads its
 * progress from which files still exist. isNotedFile compares a status noted in such a list with a
 * later one.
 */
#include "users/rewrite_marker.h"

#include <charconv>

#include "common/text.h"
#include "common/text_file.h"

namespace kt {

namespace {

constexpr std::string_view kHeading = "ktool rewrite\n";
constexpr std::string_view kEnd = "end\n";
constexpr std::string_view kNoSource = "-";

// Keeps empty fields: "a\t\tb" gives "a", "" and "b", which is how an empty backup name survives.
// The views point into the caller's text and must not outlive it.
std::vector<std::string_view> fieldsOf(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = line.find(separator);
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return fields;
    line.remove_prefix(at + 1);
  }
}

// The whole text must be the number: "12x", an empty field or a value too large for Number fails.
template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

std::string sourceText(const NotedSource& source) {
  if (!source.status) return std::string(kNoSource);
  const FileStatus& s = *source.status;
  return std::to_string(s.size) + " " + std::to_string(s.modifiedNanoseconds) + " " + std::to_string(s.device) + " " +
         std::to_string(s.inode);
}

// "-" yields a known source without a status, four numbers yield one with a status, and anything
// else yields nothing, which makes parseMarker refuse the marker.
std::optional<NotedSource> parseSource(std::string_view text) {
  NotedSource source{true, std::nullopt};
  if (text == kNoSource) return source;
  const std::vector<std::string_view> numbers = fieldsOf(text, ' ');
  FileStatus status;
  if (numbers.size() != 4 || !parseNumber(numbers[0], status.size) ||
      !parseNumber(numbers[1], status.modifiedNanoseconds) || !parseNumber(numbers[2], status.device) ||
      !parseNumber(numbers[3], status.inode))
    return std::nullopt;
  source.status = status;
  return source;
}

}  // namespace

// Names go in unescaped, so a tab or line break inside one would shift the fields when read back.
std::string markerText(const std::vector<Rename>& renames) {
  std::string text(kHeading);
  for (const Rename& rename : renames)
    text += rename.newName + "\t" + rename.liveName + "\t" + rename.backupName + "\t" + sourceText(rename.source) + "\n";
  return text += kEnd;
}

std::optional<std::vector<Rename>> parseMarker(const std::string& text) {
  if (!startsWith(text, kHeading) || !text.ends_with(kEnd)) return std::nullopt;
  std::vector<Rename> renames;
  std::string_view lines(text);
  // Heading and end line cannot overlap, so a text that passed both tests has at least 14 + 4
  // bytes and the subtraction cannot wrap.
  lines = lines.substr(kHeading.size(), text.size() - kHeading.size() - kEnd.size());
  while (!lines.empty()) {
    const std::size_t lineEnd = lines.find('\n');
    // Catches an "end" that merely finishes another line, as in "abcend".
    if (lineEnd == std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> fields = fieldsOf(lines.substr(0, lineEnd), '\t');
    lines.remove_prefix(lineEnd + 1);
    if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
    // With three fields the source stays at its defaults, so `known` is false.
    Rename rename{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), {}};
    if (fields.size() == 4) {
      std::optional<NotedSource> source = parseSource(fields[3]);
      if (!source) return std::nullopt;
      rename.source = *source;
    }
    renames.push_back(std::move(rename));
  }
  return renames;
}

void doRenames(const std::string& directory, const std::vector<Rename>& renames) {
  for (const Rename& rename : renames) {
    const std::string newPath = directory + rename.newName;
    // A missing new file is taken as a rename already done.
    if (!fileExists(newPath)) continue;
    const std::string livePath = directory + rename.liveName;
    // If a run stopped between this rename and the next, the live name is gone: the backup is then
    // left alone and just the replacement is made up for.
    if (!rename.backupName.empty() && fileExists(livePath)) env().rename(livePath, directory + rename.backupName);
    env().replaceFile(newPath, livePath);
  }
  env().syncDirectory(directory);
}

bool isNotedFile(const FileStatus& noted, const FileStatus& now) {
  return now.sameFileAs(noted) && now.size == noted.size && now.modifiedNanoseconds == noted.modifiedNanoseconds;
}

}  // namespace kt
