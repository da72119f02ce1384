#include "app/command_tail.h"
#include "app/startup.h"
#include "common/output_channel.h"
#include "platform/env.h"

int main(int argc, char** argv) {
  const int status = kt::runKtool(kt::commandTail(argc, argv, kt::env().localeIsUtf8()));
  kt::terminalScreen().endOpenLine();
  return status;
}
