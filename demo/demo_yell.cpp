// The demo's yell: the tune the BBS plays when a caller pages the sysop, and
// the weekly schedule of the hours the sysop may be paged. The nightly script
// switches yell for the night.
#include "demo_bbs.h"
#include "support/host_files.h"

namespace kt::demo {

using namespace kt::fixture;

void addDemoYell(DemoBbs& bbs) {
  writeHostFile(bbs.hostBbsDir + "KBBSYELL.CTL",
                crlfLines({"; The Kestrel's Nest: the sysop is being paged.",
                           "T120 L8 O3 MS G >C E G E C <G4",
                           "ML L16 >C D E F MN G4 P8 E8 C4",
                           "; the answer, slower",
                           "T100 O3 L16 A B >C D E4. P16 N49 N52 N56 N61.."}));
  // Evenings on weekdays, afternoons at the weekend; Saturday late as well.
  writeHostFile(bbs.hostProgramDir + "YELL.CTL",
                crlfLines({"; Yell schedule of The Kestrel's Nest: Sunday first, times hh:mm in rising order.",
                           "; Each time switches yell over; every day starts with yell off.",
                           "14:00 18:00",
                           "18:30 22:00",
                           "18:30 22:00",
                           "12:00 13:00 18:30 22:00",
                           "18:30 22:00",
                           "18:30 23:30",
                           "10:00 12:00  14:00 23:59"}));
  bbs.nightlyScript.insert(bbs.nightlyScript.end(), {"; Yell: switch it for the night by the schedule.", "SETYELL YELL.CTL"});
}

}  // namespace kt::demo
