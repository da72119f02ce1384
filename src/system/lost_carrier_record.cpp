/*
 * Turns a CarrierCheckRecord into text and back, and names the file that holds it. RecordLines
 * writes one line per field or list entry, with a length in front of each value; RecordReader
 * takes the lines apart again by those lengths, never by searching inside a value. The parser is
 * strict: the first line must state the kind, and an unknown name, a wrong number of values or a
 * bad number makes the whole text no record.
 */
#include "system/lost_carrier_record.h"

#include <charconv>

#include "common/path_text.h"

namespace kt {

namespace {

// Written in the first line and compared on reading; changing it makes records already on the disk
// unreadable.
constexpr std::string_view kKind = "lost carrier check";

// One line of the record: a name, then each value as its length, ":" and its
// bytes (so that a name of any bytes comes back as it went), then CR LF.
class RecordLines {
 public:
  // Returns itself so that calls can be chained. The value "A;B" is written as " 3:A;B".
  RecordLines& add(std::string_view name, std::initializer_list<std::string_view> values) {
    text_.append(name);
    for (std::string_view value : values) {
      text_ += ' ';
      text_ += std::to_string(value.size());
      text_ += ':';
      text_.append(value);
    }
    text_ += "\r\n";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}
  bool atEnd() const { return at_ >= text_.size(); }
  // The next line's name and values; false when the text is no record line.
  bool next(std::string& name, std::vector<std::string>& values) {
    values.clear();
    // The name ends at a blank or, on a line without values, at the CR. At the end of the text
    // nothing is found, which gives false.
    const std::size_t nameEnd = text_.find_first_of(" \r", at_);
    if (nameEnd == std::string_view::npos) return false;
    name.assign(text_.substr(at_, nameEnd - at_));
    at_ = nameEnd;
    while (at_ < text_.size() && text_[at_] == ' ') {
      std::size_t length = 0;
      const char* begin = text_.data() + at_ + 1;
      const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), length);
      // A missing number, one too large for size_t and one not followed by ":" are all refused;
      // the end is compared first so that *end isn't read behind the text.
      if (error != std::errc() || end == text_.data() + text_.size() || *end != ':') return false;
      const std::size_t valueAt = static_cast<std::size_t>(end - text_.data()) + 1;
      // Compared by subtraction, as valueAt + length could overflow for a huge length.
      if (length > text_.size() - valueAt) return false;
      values.emplace_back(text_.substr(valueAt, length));
      at_ = valueAt + length;
    }
    // A value may itself hold CR LF; only here, behind the last counted value, does it end the
    // line.
    if (text_.substr(at_, 2) != "\r\n") return false;
    at_ += 2;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The whole text must be the number, and it must fit the type: "12x" fails, and so does "32768"
// for a 16-bit count.
template <typename Number>
bool numberOf(const std::string& text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The directory keeps its trailing separator, so a bare log name gives a bare record name.
std::string carrierCheckRecordPath(const std::string& log) {
  return directoryOf(log) + "." + fileNameOf(log) + ".check";
}

std::string carrierCheckRecordText(const CarrierCheckRecord& record) {
  RecordLines lines;
  const std::string headers = std::to_string(record.headersBefore);
  const std::string examined = std::to_string(record.examined);
  lines.add("record", {kKind})
      .add("board", {record.board})
      .add("sysop", {record.sysop})
      .add("headers", {headers})
      .add("examined", {examined, record.examinedTail, record.caller})
      .add("marker", {record.marker});
  // List entries are written in their order and appended in that order on reading.
  for (const std::string& line : record.templateLines) lines.add("template", {line});
  for (const LostCarrier& notice : record.notices) lines.add("notice", {notice.date, notice.time, notice.caller});
  for (const CountedUser& user : record.users) {
    const std::string index = std::to_string(user.index);
    const std::string count = std::to_string(user.countBefore);
    lines.add("user", {index, count, user.name});
  }
  return lines.text();
}

// Fields are accepted in any order behind the first line. A single field given twice keeps its
// last value; list entries add up.
std::optional<CarrierCheckRecord> parseCarrierCheckRecord(std::string_view text) {
  CarrierCheckRecord record;
  RecordReader reader(text);
  std::string name;
  std::vector<std::string> values;
  if (!reader.next(name, values) || name != "record" || values.size() != 1 || values[0] != kKind) return std::nullopt;
  while (!reader.atEnd()) {
    if (!reader.next(name, values)) return std::nullopt;
    const auto has = [&](std::size_t count) { return values.size() == count; };
    if (name == "board" && has(1)) {
      record.board = values[0];
    } else if (name == "sysop" && has(1)) {
      record.sysop = values[0];
    } else if (name == "headers" && has(1)) {
      if (!numberOf(values[0], record.headersBefore)) return std::nullopt;
    } else if (name == "examined" && has(3)) {
      if (!numberOf(values[0], record.examined)) return std::nullopt;
      record.examinedTail = values[1];
      record.caller = values[2];
    } else if (name == "marker" && has(1)) {
      record.marker = values[0];
    } else if (name == "template" && has(1)) {
      record.templateLines.push_back(values[0]);
    } else if (name == "notice" && has(3)) {
      record.notices.push_back(LostCarrier{values[0], values[1], values[2]});
    } else if (name == "user" && has(3)) {
      CountedUser user;
      if (!numberOf(values[0], user.index) || !numberOf(values[1], user.countBefore)) return std::nullopt;
      user.name = values[2];
      record.users.push_back(std::move(user));
    } else {
      return std::nullopt;
    }
  }
  // A check can't be completed without its marker line, so a record lacking one counts as none.
  if (record.marker.empty()) return std::nullopt;
  return record;
}

}  // namespace kt
