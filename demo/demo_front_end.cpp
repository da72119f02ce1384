// The menu front end's own file in the program directory: two harmless
// utilities of the sysop's for the "Ext Utilities" menu, one on each drive.
#include "demo_bbs.h"
#include "support/host_files.h"

namespace kt::demo {

using fixture::crlfLines;
using fixture::writeHostFile;

void addDemoFrontEnd(DemoBbs& bbs) {
  writeHostFile(bbs.hostProgramDir + "EXTERNAL.MNU",
                crlfLines({
                    "Disk Usage Of The BBS|C:\\BBS|du -sh * | sort -h; printf '\\nPress Enter to return to KTool ... '; read answer",
                    "CD-ROM Contents|D:|ls -lR | head -40; printf '\\nPress Enter to return to KTool ... '; read answer",
                }));
}

}  // namespace kt::demo
