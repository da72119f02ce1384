/*
 * Writes a CountRecord as text and reads it back, and builds the names of the hidden files a count
 * works with. The text is a heading and then lines of tab-separated fields, with name sequences
 * ahead of the lists so that a list can refer to them by number. Parsing is strict: an unknown
 * line, a bad number, a broken escape or a missing log, marker or style line gives no record at
 * all.
 */
#include "fileareas/count_record.h"

#include <charconv>
#include <map>

#include "common/crc32.h"
#include "common/path_text.h"
#include "common/text.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::string_view kHeading = "ktool download count";

// A field of the record: the bytes that would end or split one written "%XX".
std::string escaped(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string field;
  field.reserve(text.size());
  for (const char c : text) {
    // Taken as unsigned because a plain char may be negative above 0x7F, which would pass the test
    // for control bytes and index kHex wrongly.
    const auto byte = static_cast<unsigned char>(c);
    // A tab becomes "%09" and a percent sign "%25", so no tab or line feed in a value can be taken
    // for a separator. Bytes from 0x80 up are written as they are.
    if (byte < 0x20 || byte == '%' || byte == 0x7F) {
      field += '%';
      field += kHex[byte >> 4];
      field += kHex[byte & 0x0F];
    } else {
      field += c;
    }
  }
  return field;
}

std::optional<std::string> unescaped(std::string_view field) {
  std::string text;
  text.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      text += field[i];
      continue;
    }
    unsigned value = 0;
    // Both digits must be there: in "%4" i is 0 and the size 2, so the field is refused.
    if (i + 2 >= field.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(field.data() + i + 1, field.data() + i + 3, value, 16);
    // from_chars also succeeds after a single digit, as in "%4G", so the end is checked as well.
    if (error != std::errc() || end != field.data() + i + 3) return std::nullopt;
    text += static_cast<char>(value);
    i += 2;
  }
  return text;
}

template <typename Number>
std::optional<Number> number(std::string_view field, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  // The whole field must be used up: "12x" is refused, and so is an empty field.
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// Gives one field more than there are tabs, so even an empty line has a fields[0]. The views point
// into `line`, whose text must outlive them.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Falls back on the upper-case path when the host path cannot be had, so that a file name can
// still be formed.
std::string hostPathOr(const std::string& path) {
  try {
    return env().hostPath(path);
  } catch (const DosError&) {
    return toUpper(path);
  }
}

}  // namespace

std::string countRecordText(const CountRecord& record) {
  std::string text(kHeading);
  text += "\nlog\t" + escaped(record.log) + "\t" + std::to_string(record.logLength) + "\t" + escaped(record.logEnd) +
          "\n";
  text += "marker\t" + escaped(record.marker) + "\n";
  text += "style\t" + escaped(std::string(1, record.style.open)) + "\t" + escaped(std::string(1, record.style.close)) +
          "\t" + std::to_string(record.style.width) + "\n";
  // The names of the passes, each sequence once.
  std::map<const SentNames*, std::size_t> numbers;
  for (const CountRecord::List& list : record.lists) {
    for (const auto& names : list.passes) {
      // Sequences are told apart by address and numbered from 0 in the order written. The parser
      // counts "names" lines the same way, so the order here must match.
      if (!numbers.emplace(names.get(), numbers.size()).second) continue;
      text += "names";
      for (const std::string& name : *names) text += "\t" + escaped(name);
      text += "\n";
    }
  }
  for (const CountRecord::List& list : record.lists) {
    text += "list\t" + escaped(list.path) + "\t" + escaped(list.newFile) + "\t" + std::to_string(list.readLength) +
            "\t" + crc32Digits(list.readCrc) + "\npasses";
    for (const auto& names : list.passes) text += "\t" + std::to_string(numbers[names.get()]);
    text += "\n";
  }
  return text;
}

std::optional<CountRecord> parseCountRecord(std::string_view text) {
  if (!text.starts_with(std::string(kHeading) + "\n")) return std::nullopt;
  text.remove_prefix(kHeading.size() + 1);
  CountRecord record;
  std::vector<std::shared_ptr<const SentNames>> sequences;
  bool haveLog = false, haveMarker = false, haveStyle = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Each line must end in a line feed, so a record cut off within a line is refused.
    if (end == std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> fields = fieldsOf(text.substr(0, end));
    text.remove_prefix(end + 1);
    std::vector<std::string> values;
    // Fields are split before they are unescaped; the other way round, a tab inside a value would
    // split it.
    for (std::size_t i = 1; i < fields.size(); ++i) {
      std::optional<std::string> value = unescaped(fields[i]);
      if (!value) return std::nullopt;
      values.push_back(std::move(*value));
    }
    const std::string_view kind = fields[0];
    if (kind == "log" && values.size() == 3) {
      const auto length = number<std::uint64_t>(values[1]);
      if (!length) return std::nullopt;
      record.log = values[0];
      record.logLength = *length;
      record.logEnd = values[2];
      haveLog = true;
    } else if (kind == "marker" && values.size() == 1) {
      record.marker = values[0];
      haveMarker = true;
    } else if (kind == "style" && values.size() == 3 && values[0].size() == 1 && values[1].size() == 1) {
      const auto width = number<int>(values[2]);
      if (!width) return std::nullopt;
      record.style = CounterStyle{values[0][0], values[1][0], *width};
      haveStyle = true;
    } else if (kind == "names") {
      sequences.push_back(std::make_shared<const SentNames>(std::move(values)));
    } else if (kind == "list" && values.size() == 4) {
      const auto length = number<std::uint64_t>(values[2]);
      // The digits are read as unsigned because a negative CRC does not fit a signed number:
      // FFFFFFF9 is read whole and then cast to -7.
      const auto crc = number<std::uint32_t>(values[3], 16);
      if (!length || !crc) return std::nullopt;
      record.lists.push_back({values[0], values[1], *length, static_cast<std::int32_t>(*crc), {}});
    } else if (kind == "passes" && !record.lists.empty() && record.lists.back().passes.empty()) {
      for (const std::string& value : values) {
        const auto index = number<std::size_t>(value);
        // Only sequences already read can be named, so a "names" line has to stand before the
        // "passes" line that uses it.
        if (!index || *index >= sequences.size()) return std::nullopt;
        record.lists.back().passes.push_back(sequences[*index]);
      }
    } else {
      return std::nullopt;
    }
  }
  // Lists may be absent, but these three lines may not.
  if (!haveLog || !haveMarker || !haveStyle) return std::nullopt;
  return record;
}

std::string countRecordPath(const std::string& log) {
  return directoryOf(log) + "." + fileNameOf(hostPathOr(log)) + ".count";
}

// The suffix depends on the log alone, so it is worked out once and serves for each list of the
// run.
CountNewFiles::CountNewFiles(const std::string& log)
    : suffix_("." + crc32Digits(crc32OfUpperCase(hostPathOr(log))) + ".count") {}

std::string CountNewFiles::of(const std::string& listPath) const {
  return directoryOf(listPath) + "." + fileNameOf(listPath) + suffix_;
}

}  // namespace kt
