/*
 * Joins the argument words with one blank each, converts the text if asked, and trims last of all.
 */
#include "app/command_tail.h"

#include "common/code_page_437.h"
#include "common/text.h"

namespace kt {

std::string commandTail(int argc, const char* const* argv, bool utf8Locale) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return trimBlanks(utf8Locale ? utf8ToCp437(tail) : tail);
}

}  // namespace kt
