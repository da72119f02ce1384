// nodmsg takes no arguments: the door information file of the current
// directory says who is calling on which node.
#include "common/output_channel.h"
#include "nodmsg/nodmsg_run.h"

int main() {
  const int status = kt::runNodmsg();
  kt::terminalScreen().endOpenLine();
  return status;
}
