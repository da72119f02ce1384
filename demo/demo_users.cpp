#include "demo_bbs.h"

namespace kt::demo {

void addDemoUsers(DemoBbs&) {}

}  // namespace kt::demo
