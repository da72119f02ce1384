/*
 * Joins the program's arguments into one command line, refuses it when it holds an unstorable
 * character, answers dash options before any start-up work, and otherwise returns the status of
 * runKtool.
 */
#include "app/command_tail.h"
#include "app/program_options.h"
#include "app/startup.h"
#include "common/command_refusal.h"
#include "common/output_channel.h"
#include "platform/env.h"

int main(int argc, char** argv) {
  const kt::CommandTail commandLine = kt::commandTail(argc, argv, kt::env().localeIsUtf8());
  if (commandLine.unstorable) {
    kt::env().writeStderr(kt::unstorableCharacterLine(*commandLine.unstorable));
    return kt::exit_status::kRefused;
  }
  if (auto status = kt::runProgramOption(commandLine.text)) return *status;
  const int status = kt::runKtool(commandLine.text);
  kt::terminalScreen().endOpenLine();
  return status;
}
