/*
 * Changes files in place so that a run cut off half-way can be finished later. The new bytes and
 * their offsets are first made durable as a work record, then written over the files and flushed,
 * and only then is the record removed. A later run that finds the record decodes it and writes the
 * same bytes to the same offsets, which does no harm where they already stand. The record holds
 * bare file names, so the changed files must all lie in its directory.
 */
#include "common/write_ahead_copy.h"

#include <memory>
#include <optional>
#include <vector>

#include "common/file_helpers.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/work_record.h"
#include "platform/env.h"

namespace kt {

namespace {

// Changes this close together go out in one read of the bytes between them
// and one write: a write call costs more than a few pages copied (about 64
// message headers, as the scans bridge them).
constexpr std::uint64_t kBridgedGap = 12288;
// Limits only what is joined: a single longer run still goes out in one write.
constexpr std::uint64_t kMostBytesAWrite = 1 << 20;

// A record that does not begin with exactly this text is not decoded, so a change of the layout
// needs a change here.
constexpr std::string_view kFormat = "KTOOL IN-PLACE CHANGES 1\r\n";

// Lowest byte first: 300 in two bytes becomes 2C 01. Higher bytes are dropped, so the value must
// fit the width given.
void putNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads the copy's bytes in the order they were put.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // On false nothing is consumed. at_ never passes the size, so the subtraction cannot wrap.
  bool number(std::uint64_t& value, int bytes) {
    if (bytes_.size() - at_ < static_cast<std::size_t>(bytes)) return false;
    value = 0;
    // Without the cast to unsigned char, a byte of 128 or more could be widened as a negative
    // number and spoil the higher bits.
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
    at_ += static_cast<std::size_t>(bytes);
    return true;
  }
  // The result is a view into the record's text and lives only as long as that does.
  bool text(std::string_view& value, std::uint64_t length) {
    if (bytes_.size() - at_ < length) return false;
    value = bytes_.substr(at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The files are named without their directory: they lie in the copy's.
std::string encoded(const InPlaceChanges& changes) {
  // For each file: name length (2 bytes), name, run count (4), then for each run its offset (8),
  // length (4) and bytes. One run of 3 bytes in USERS.BBS takes 2 + 9 + 4 + 8 + 4 + 3 = 30 bytes.
  // decoded must read the same widths in the same order.
  std::string out(kFormat);
  for (const auto& [path, runs] : changes.files()) {
    if (runs.empty()) continue;
    const std::string name = fileNameOf(path);
    putNumber(out, name.size(), 2);
    out += name;
    putNumber(out, runs.size(), 4);
    for (const auto& [offset, bytes] : runs) {
      putNumber(out, offset, 8);
      putNumber(out, bytes.size(), 4);
      out += bytes;
    }
  }
  return out;
}

// Gives all the changes or none: a number or text that runs past the end drops what was gathered
// so far.
std::optional<InPlaceChanges> decoded(std::string_view text, const std::string& directory) {
  if (text.substr(0, kFormat.size()) != kFormat) return std::nullopt;
  Reader in(text.substr(kFormat.size()));
  InPlaceChanges changes;
  while (!in.atEnd()) {
    std::uint64_t nameLength = 0, runCount = 0;
    std::string_view name;
    if (!in.number(nameLength, 2) || !in.text(name, nameLength) || !in.number(runCount, 4)) return std::nullopt;
    const std::string path = directory + std::string(name);
    for (std::uint64_t i = 0; i < runCount; ++i) {
      std::uint64_t offset = 0, length = 0;
      std::string_view bytes;
      if (!in.number(offset, 8) || !in.number(length, 4) || !in.text(bytes, length)) return std::nullopt;
      changes.add(path, offset, bytes);
    }
  }
  return changes;
}

// Needs the runs in ascending order of offset. With 100 bytes at 0 and 50 at 1000 the gap is 900,
// so bytes 0 to 1049 are read, patched and written at once; a run at 20000 lies 18950 further on,
// beyond the bridged gap, and starts a new write.
void writeRuns(File& file, const InPlaceChanges::Runs& runs) {
  std::string span;
  for (auto run = runs.begin(); run != runs.end();) {
    // The runs that go out with this one.
    auto last = run;
    std::uint64_t end = run->first + run->second.size();
    for (auto next = std::next(run); next != runs.end(); ++next) {
      const std::uint64_t nextEnd = next->first + next->second.size();
      if (next->first - end > kBridgedGap || nextEnd - run->first > kMostBytesAWrite) break;
      last = next;
      end = nextEnd;
    }
    if (last == run) {
      file.writeAt(run->first, run->second.data(), run->second.size());
    } else {
      span.assign(static_cast<std::size_t>(end - run->first), '\0');
      file.readAt(run->first, span.data(), span.size());  // bytes past the end stay zeros, as they would read
      for (auto part = run; part != std::next(last); ++part)
        span.replace(static_cast<std::size_t>(part->first - run->first), part->second.size(), part->second);
      file.writeAt(run->first, span.data(), span.size());
    }
    run = std::next(last);
  }
}

}  // namespace

// "USERS.BBS" gives ".users.bbs.changes" in the same directory, where decoded looks for the files.
std::string writeAheadCopyPath(const std::string& path) {
  return directoryOf(path) + "." + toLower(fileNameOf(path)) + ".changes";
}

void recordWriteAheadCopy(const std::string& copyPath, const InPlaceChanges& changes) {
  try {
    writeWorkRecord(copyPath, encoded(changes));
  } catch (const DosError&) {
    try {
      // writeWorkRecord leaves a whole record behind when only the directory flush fails. Left
      // there, it would make a later run carry out changes whose caller was told they had failed.
      if (env().fileStatus(copyPath)) env().remove(copyPath);  // whole, but its name may not be on the disk
    } catch (const DosError&) {
    }
    throw;
  }
}

// A file that no longer exists is skipped, not created. On return every file written has been
// flushed, which is what allows the record to be removed; after a failure some files may hold new
// bytes and others old ones.
void writeInPlace(const InPlaceChanges& changes) {
  std::vector<std::unique_ptr<File>> files;
  try {
    for (const auto& [path, runs] : changes.files()) {
      if (runs.empty() || !env().fileStatus(path)) continue;
      files.push_back(env().open(path, OpenMode::kReadWrite));
      writeRuns(*files.back(), runs);
      files.back()->startWriteback();  // the files' pages go to the disk together
    }
    for (std::unique_ptr<File>& file : files) {
      file->sync();
      file->close();
    }
  } catch (const DosError&) {
    for (std::unique_ptr<File>& file : files) closeQuietly(file);
    throw;
  }
}

void removeWriteAheadCopy(const std::string& copyPath) { removeWorkRecord(copyPath); }

// onceRecorded runs when the record is durable and before any file changes; with no changes it
// still runs, without a record. If writeInPlace throws, the record stays for redoWriteAheadCopy.
void changeInPlace(const std::string& copyPath, const InPlaceChanges& changes,
                   const std::function<void()>& onceRecorded) {
  if (changes.empty()) {
    if (onceRecorded) onceRecorded();
    return;
  }
  recordWriteAheadCopy(copyPath, changes);
  if (onceRecorded) onceRecorded();
  writeInPlace(changes);
  removeWriteAheadCopy(copyPath);
}

// True only when changes were written again. afterRedo comes before the removal, so a run cut off
// in between calls it again next time, and it must bear repeating.
bool redoWriteAheadCopy(const std::string& copyPath, const std::function<void()>& afterRedo) {
  if (!env().fileStatus(copyPath)) return false;
  std::optional<InPlaceChanges> changes;
  if (std::optional<std::string> text = readWorkRecord(copyPath)) changes = decoded(*text, directoryOf(copyPath));
  if (!changes) {
    env().remove(copyPath);  // cut short while it was written: nothing of it was done
    return false;
  }
  writeInPlace(*changes);
  if (afterRedo) afterRedo();
  removeWriteAheadCopy(copyPath);
  return true;
}

}  // namespace kt
