/*
 * Program options are tried before anything else; other command lines run in full, and an open
 * screen line is ended last.
 */
#include "app/command_tail.h"
#include "app/program_options.h"
#include "app/startup.h"
#include "common/output_channel.h"
#include "platform/env.h"

int main(int argc, char** argv) {
  std::string commandLine = kt::commandTail(argc, argv, kt::env().localeIsUtf8());
  if (auto status = kt::runProgramOption(commandLine)) return *status;
  const int status = kt::runKtool(commandLine);
  kt::terminalScreen().endOpenLine();
  return status;
}
