// The demo's doors: the door table with doors in and out of use and their
// counters, a four-node BBS with who is on which node, the door information
// file that node 2 wrote for its caller, and the logon messages of nodmsg.
#include <string>

#include "demo_bbs.h"
#include "support/door_builders.h"
#include "support/host_files.h"
#include "support/node_builders.h"

namespace kt::demo {

using namespace kt::fixture;

void addDemoDoors(DemoBbs& bbs) {
  writeHostFile(
      bbs.hostBbsDir + "DOORCFG.BBS",
      doorTable({DoorRecordBuilder("Legend of the Red Dragon")
                     .commandLine("C:\\DOORS\\LORD\\START.BAT *N")
                     .security(10)
                     .hours("00:00", "23:59")
                     .counter(212),
                 DoorRecordBuilder("Trade Wars 2002")
                     .commandLine("C:\\DOORS\\TW2002\\TW.BAT *N")
                     .security(20)
                     .hours("00:00", "23:59")
                     .counter(148),
                 DoorRecordBuilder("Tetris").commandLine("C:\\DOORS\\TETRIS\\TETRIS.EXE").security(10).counter(57),
                 DoorRecordBuilder("Chess Challenge")
                     .commandLine("C:\\DOORS\\CHESS\\CHESS.BAT")
                     .security(10)
                     .counter(31)
                     .inUse(false),
                 DoorRecordBuilder("Offline Mail Reader")
                     .commandLine("C:\\DOORS\\QWK\\QWK.BAT *N")
                     .security(20)
                     .flags(0, 0x01)
                     .hours("02:00", "23:00")
                     .counter(96),
                 DoorRecordBuilder("Usurper").commandLine("C:\\DOORS\\USURPER\\USURPER.BAT").security(10).counter(12),
                 DoorRecordBuilder("Old Poker").commandLine("C:\\DOORS\\POKER\\POKER.EXE").counter(3).inUse(false),
                 DoorRecordBuilder("Logon Messages").commandLine("C:\\KTOOL\\NODMSG.EXE").security(10).counter(74)}));

  // Node 2 is the caller's; nodes 1 and 4 have callers on them, node 3 is down.
  writeHostFile(bbs.hostCommonDir + "KUSERON.BBS",
                nodesOnlineBytes({nodeRecord("Sameen Shaw", 0x01), nodeRecord("John Reese", 0x01), nodeRecord("", 0x00),
                                  nodeRecord("Root", 0x01)}));
  DoorInfoBuilder info;
  info.systemName = "THE KESTREL'S NEST";
  info.sysopFirstName = "HAROLD";
  info.sysopLastName = "FINCH";
  info.port = "COM2";
  info.baudLine = "14400 BAUD,N,8,1";
  info.node = "2";
  info.firstName = "JOHN";
  info.lastName = "REESE";
  info.city = "NEW YORK";
  info.security = "30";
  info.minutesLeft = "45";
  makeHostDirs(bbs.hostBbsDir + "NODE2");
  writeHostFile(bbs.hostBbsDir + "NODE2/DORINFO1.DEF", info.text());
  writeHostFile(bbs.hostProgramDir + "NODMSG.CFG",
                crlfLines({"DEFAULT,A caller has just logged on to The Kestrel's Nest",
                           "JOHN REESE,John Reese is on line 2: say hello!", "HAROLD FINCH,The sysop is online"}));

  bbs.nightlyScript.insert(bbs.nightlyScript.end(), {"; Doors: draw the usage graph for the callers.", "DOORGRAPH"});
}

}  // namespace kt::demo
