#include "app/command_tail.h"
#include "app/program_options.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  std::string commandLine = kt::commandTail(argc, argv);
  if (auto status = kt::runProgramOption(commandLine)) return *status;
  return kt::runKtool(commandLine);
}
