#include "demo_bbs.h"

namespace kt::demo {

void addDemoUserExtras(DemoBbs&) {}

}  // namespace kt::demo
