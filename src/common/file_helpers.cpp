#include "common/file_helpers.h"

#include <limits>
#include <memory>
#include <vector>

#include "common/day_number.h"
#include "common/file_rewrite.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::size_t kCopyBlockSize = 32000;

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

// DOS keeps file times to two seconds.
DateTime toDosResolution(DateTime stamp) {
  stamp.second = stamp.second / 2 * 2;
  return stamp;
}

// A field of decimal digits (blanks around it allowed); nothing when it holds
// anything else or is empty.
std::optional<int> numberField(std::string_view field) {
  std::size_t start = field.find_first_not_of(' ');
  std::size_t end = field.find_last_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  int value = 0;
  for (std::size_t i = start; i <= end; ++i) {
    if (field[i] < '0' || field[i] > '9' || value > 100000) return std::nullopt;
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = text.find(separator, start);
    parts.push_back(text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    if (pos == std::string_view::npos) return parts;
    start = pos + 1;
  }
}

// A date text MM-DD-YYYY and a time text H:MM:SS or HH:MM:SS as a stamp that
// DOS can store (years 1980-2107); nothing for any other text.
std::optional<DateTime> stampFromTexts(std::string_view date, std::string_view time) {
  std::vector<std::string_view> d = splitAt(date, '-');
  std::vector<std::string_view> t = splitAt(time, ':');
  if (d.size() != 3 || t.size() != 3) return std::nullopt;
  auto month = numberField(d[0]), day = numberField(d[1]), year = numberField(d[2]);
  auto hour = numberField(t[0]), minute = numberField(t[1]), second = numberField(t[2]);
  if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *year < 1980 || *year > 2107) return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  DateTime stamp;
  stamp.year = *year;
  stamp.month = *month;
  stamp.day = *day;
  stamp.hour = *hour;
  stamp.minute = *minute;
  stamp.second = *second;
  return stamp;
}

DriveSpaceInfo toDriveSpace(const std::optional<DiskSpace>& space) {
  DriveSpaceInfo info;
  if (!space) return info;
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  info.freeBytes = static_cast<std::int64_t>(space->freeBytes > kMax ? kMax : space->freeBytes);
  info.totalBytes = static_cast<std::int64_t>(space->totalBytes > kMax ? kMax : space->totalBytes);
  return info;
}

std::optional<DiskSpace> platformDiskSpace(const std::string& path) {
  try {
    return env().diskSpace(path);
  } catch (const DosError&) {
    return std::nullopt;
  }
}

bool hasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

void closeQuietly(std::unique_ptr<File>& file) {
  if (!file) return;
  try {
    file->close();
  } catch (const DosError&) {
  }
  file.reset();
}

bool pathProbe(const std::string& spec) {
  try {
    env().findFiles(spec, attr::kHidden | attr::kSystem | attr::kDirectory);
    return true;
  } catch (const DosError&) {
    return false;
  }
}

FileInfo fileInfo(const std::string& path) {
  FileInfo info;
  std::vector<DirEntry> found;
  try {
    found = env().findFiles(path, attr::kHidden | attr::kSystem | attr::kDirectory);
  } catch (const DosError&) {
    return info;
  }
  if (found.empty()) return info;
  const DirEntry& entry = found.front();
  DateTime stamp = toDosResolution(entry.stamp);
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  info.size = static_cast<std::int64_t>(entry.size > kMax ? kMax : entry.size);
  info.shortDate = shortDateText(stamp);
  info.dayNumber = dayNumberOf(stamp.year, stamp.month, stamp.day);
  info.timeText = timeText(stamp);
  info.secondsOfDay = stamp.hour * 3600 + stamp.minute * 60 + stamp.second;
  return info;
}

FileTimes getFileTimes(const std::string& path) {
  FileTimes times;
  try {
    auto file = env().open(path, OpenMode::kRead);
    DateTime stamp = toDosResolution(env().fileStamp(path));
    file->close();
    times.dateText = dateText(stamp);
    times.timeText = std::to_string(stamp.hour) + ":" + twoDigits(stamp.minute) + ":" + twoDigits(stamp.second);
  } catch (const DosError&) {
    times.error = -1;
  }
  return times;
}

int setFileTimes(const std::string& path, const std::string& dateText, const std::string& timeText) {
  // A text that names no storable date or time changes nothing.
  std::optional<DateTime> stamp = stampFromTexts(dateText, timeText);
  if (!stamp) return -1;
  try {
    auto file = env().open(path, OpenMode::kRead);
    file->close();
    env().setFileStamp(path, toDosResolution(*stamp));
  } catch (const DosError&) {
    return -1;
  }
  return 0;
}

bool copyFileOrThrow(const std::string& source, const std::string& destination) {
  std::unique_ptr<File> in = env().open(source, OpenMode::kRead);
  try {
    const DateTime stamp = env().fileStamp(source);
    // Replacing the destination would destroy a file copied onto itself.
    if (env().sameFile(source, destination)) {
      closeQuietly(in);
      return false;
    }
    // The copy takes the destination's name only when it is complete and on
    // the disk: a full disk leaves no cut-short file under that name, and an
    // old file of that name stays as it was.
    FileRewrite copy(destination, RewriteStamp::kTimeOfWriting);
    copy.carryStamp(stamp);
    std::vector<char> block(kCopyBlockSize);
    std::uint64_t remaining = in->length();
    std::uint64_t offset = 0;
    while (remaining > 0) {
      std::size_t want = remaining > kCopyBlockSize ? kCopyBlockSize : static_cast<std::size_t>(remaining);
      std::size_t got = in->readAt(offset, block.data(), want);
      if (got == 0) break;  // the source became shorter while copying
      copy.write(std::string_view(block.data(), got));
      offset += got;
      remaining -= got;
    }
    in->close();
    in.reset();
    copy.commit();
    return true;
  } catch (const DosError&) {
    closeQuietly(in);
    throw;
  }
}

int copyFile(const std::string& source, const std::string& destination) {
  try {
    return copyFileOrThrow(source, destination) ? 0 : 1;
  } catch (const DosError&) {
    return 1;
  }
}

DriveSpaceInfo diskSpace(int drive) {
  if (drive < 0 || drive > 26) return {};
  if (drive > 0) return toDriveSpace(platformDiskSpace(std::string(1, static_cast<char>('A' + drive - 1)) + ":"));
  std::string current;
  try {
    current = env().currentDirectory();
  } catch (const DosError&) {
    return {};
  }
  // Outside the mapped drives the current drive is the host's root.
  if (hasDriveLetter(current)) return toDriveSpace(platformDiskSpace(current.substr(0, 2)));
  return toDriveSpace(platformDiskSpace("/"));
}

DriveSpaceInfo diskSpaceOfPath(const std::string& path) {
  // The platform measures the nearest existing directory on the path's drive,
  // so a file about to be written can be named before it exists.
  if (path.empty()) return diskSpace(0);
  return toDriveSpace(platformDiskSpace(path));
}

}  // namespace kt
