#pragma once
// Argument texts split into blank-separated words.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

inline constexpr int kMaxWords = 25;

// Words numbered 1..25; a missing word is empty.
class WordList {
 public:
  const std::string& operator[](int index) const;
  std::string& at(int index) { return words_[index]; }
  int count() const { return count_; }  // words held, the last possibly empty
  void setCount(int count) { count_ = count; }

 private:
  std::array<std::string, kMaxWords + 1> words_;
  int count_ = 0;
};

// Leading blanks removed; each word ends at the next blank, the blanks after
// it are skipped; the remaining text (empty when the text ended in a blank) is
// the last word. The 25th word holds whatever text remains after 24 words.
WordList splitWords(std::string_view text);

// A 16-bit word read as unsigned.
double wordToUnsigned(std::int16_t value);

}  // namespace kt
