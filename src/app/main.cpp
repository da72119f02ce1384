#include "app/command_tail.h"
#include "app/startup.h"

int main(int argc, char** argv) { return kt::runKtool(kt::commandTail(argc, argv)); }
