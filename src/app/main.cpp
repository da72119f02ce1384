#include <string>

#include "app/startup.h"

// The command line as typed after the program name: the words joined by
// blanks (the shell has already removed its quoting).
static std::string commandTailOf(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

int main(int argc, char** argv) { return kt::runKtool(commandTailOf(argc, argv)); }
