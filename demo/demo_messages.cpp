#include "demo_bbs.h"

namespace kt::demo {

void addDemoMessages(DemoBbs&) {}

}  // namespace kt::demo
