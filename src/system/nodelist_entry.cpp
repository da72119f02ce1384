/*
 * Splits a nodelist line into fields that are views into the entry's own copy of it, so lookups
 * copy no text. parse() changes characters in place but never the copy's length, which keeps the
 * views already taken valid.
 */
#include "system/nodelist_entry.h"

#include "common/text.h"

namespace kt {

void NodelistEntry::parse(std::string_view line) {
  text_.assign(line);
  fields_.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '_') {
      text_[i] = ' ';
    } else if (text_[i] == ',') {
      fields_.emplace_back(text_.data() + start, i - start);
      start = i + 1;
    }
  }
  // No comma ends the last field; an empty line thus gives one empty field.
  fields_.emplace_back(text_.data() + start, text_.size() - start);
}

std::string_view NodelistEntry::field(std::size_t number) const {
  return number >= 1 && number <= fields_.size() ? fields_[number - 1] : std::string_view();
}

bool NodelistEntry::hasFlag(std::string_view flag) const {
  for (std::size_t i = kNodeFieldCount; i < fields_.size(); ++i)
    if (fields_[i] == flag) return true;
  return false;
}

bool NodelistEntry::isKeyword(std::string_view name) const { return equalsIgnoreCase(keyword(), name); }

bool hasKeyword(std::string_view line, std::string_view name) {
  // The size test must come first so that the comma can be read.
  return line.size() > name.size() && line[name.size()] == ',' && equalsIgnoreCase(line.substr(0, name.size()), name);
}

}  // namespace kt
