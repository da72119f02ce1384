#include "app/command_tail.h"

#include "common/text.h"

namespace kt {

std::string commandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return trimBlanks(tail);
}

}  // namespace kt
