// nodmsg takes no arguments but its options: the door information file of the
// current directory says who is calling on which node.
#include <string>
#include <vector>

#include "common/output_channel.h"
#include "nodmsg/nodmsg_options.h"
#include "nodmsg/nodmsg_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (auto status = kt::runNodmsgOption(arguments)) return *status;
  const int status = kt::runNodmsg();
  kt::terminalScreen().endOpenLine();
  return status;
}
