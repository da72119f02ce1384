// The lists of other systems: the current FidoNet nodelist (three zones with
// regions, nets, hubs, private, held and down nodes, CM and MO flags, and a
// news block for the sysops at its head) in C:\BBS\NODELIST, and an Australian
// PAMS BBS list; the nightly lines that post the nodelist's news and rebuild
// the BBS list from the demo's own zone.
#include <string>

#include "demo_bbs.h"
#include "support/host_files.h"

namespace kt::demo {

using namespace kt::fixture;

namespace {

// A node's address comes from its position: a line without a keyword, or with Hub, Pvt, Hold or
// Down, belongs to the last Zone and the last Region or Host above it. Node 1 therefore stands
// here as 1:10/1, 2:28/1 and 2:2801/1, and moving a line can change its address. The Hub line
// opens no new net, so nodes 5 to 11 after it are still in net 280.
std::string nodelist() {
  // Commas separate the fields, so names carry underscores for their spaces and may hold no comma.
  // The Down line ends at its speed, with no flags after it. The Ctrl-Z, the DOS end-of-file mark,
  // is added outside the list so that it does not become a line of text.
  return crlfLines({
             ";A FidoNet Nodelist for Friday, December 17, 1993 -- Day number 351 : 28571",
             ";A",
             ";A Copyright 1993 by the International FidoNet Association",
             ";S  Dear sysops,",
             ";S",
             ";S  From January the weekly nodelist is sent as NODELIST.Z## only.",
             ";S  Please check that your mailer unpacks it before Friday's event.",
             ";S  -- The Zone 2 coordinator",
             ";E Nodelist errors: write to 2:2/0.",
             "Zone,1,North_America,Kansas_City_MO,Ben_Baker,1-816-555-0100,9600,CM,XA,V32B",
             "Region,10,California,San_Jose_CA,Al_Ravel,1-408-555-0110,9600,CM",
             ",1,Bay_Area_BBS,San_Jose_CA,Mia_Chen,1-408-555-0111,14400,CM,V32B",
             "Host,109,Washington_DC,Washington_DC,Kara_Stanton,1-202-555-0100,9600,CM",
             ",666,Samaritan's_Gate,Washington_DC,John_Greer,1-202-555-0199,9600,XA",
             "Host,278,New_York_NY,New_York_NY,Carl_Elias,1-718-555-0100,9600,CM",
             ",12,Decima_Online,New_York_NY,Zoe_Morgan,1-718-555-0123,2400,CM",
             ",40,Brooklyn_Byte,New_York_NY,Lionel_Fusco,1-718-555-0177,28800,CM,V34",
             "Zone,2,Europe,Amsterdam_NL,Jan_de_Vries,31-20-555-0001,9600,CM,XA",
             "Region,28,Benelux,Utrecht_NL,Els_Bakker,31-30-555-0028,9600,CM",
             ",1,Polder_Point,Lelystad_NL,Kees_Visser,31-320-555-0101,9600,CM,XA",
             "Host,280,Amsterdam_NL,Amsterdam_NL,Piet_Hein,31-20-555-0280,14400,CM,XA,V32B",
             "Hub,100,Amsterdam_Hub,Amsterdam_NL,Piet_Hein,31-20-555-0281,14400,CM",
             ",5,The_Kestrel's_Nest,Amsterdam_NL,Harold_Finch,31-20-555-0105,14400,CM,XA,V32B",
             ",6,The_Machine,Amsterdam_NL,Harold_Finch,31-20-555-0142,14400,CM,V32B",
             "Pvt,7,Northern_Lights,Amsterdam_NL,Root_Groves,-Unpublished-,9600,XA",
             "Down,8,Library_BBS,Amsterdam_NL,Grace_Hendricks,31-20-555-0108,2400",
             ",9,Mail_Point,Amsterdam_NL,Leon_Tao,31-20-555-0109,9600,CM,MO",
             "Hold,10,Night_Owl,Amsterdam_NL,Joss_Carter,31-20-555-0110,9600,CM",
             ",11,Night_Shift,Amsterdam_NL,Sameen_Shaw,31-20-555-0111,33600,XA,V34",
             "Host,2801,Haarlem_NL,Haarlem_NL,Anna_Smit,31-23-555-0100,9600,CM",
             ",1,Spaarne_BBS,Haarlem_NL,Anna_Smit,31-23-555-0101,2400,CM",
             "Zone,3,Australasia,Sydney_NSW,Rex_King,61-2-555-0003,9600,CM",
             "Host,712,Sydney_NSW,Sydney_NSW,Kim_Lee,61-2-555-0712,9600,CM",
             ",505,Harbour_BBS,Sydney_NSW,Kim_Lee,61-2-555-0505,14400,CM,V32B",
         }) +
         "\x1a";
}

// 23 fields a record; the header names them.
std::string pamsList() {
  // About is field 18, and its text spills one word at a time into the unnamed fields up to 23;
  // trailing commas fill up the rest. Record 2 has two words there and so ends in four commas.
  // Commas inside quotes do not separate: splitting record 1 at each comma would give 26 fields.
  // Adjacent literals join into one record, so a record ends only where a comma stands outside the
  // literals.
  return crlfLines({
      "Id,Updated,Status,System,Sysop,Phone,Login,Address,Modems,Software,Hours,Nodes,Baud,Fee,Type,Access,"
      "Ratio,About,,,,,",
      "1,12/93,A,\"Harbour City, Sydney\",Kim Lee,(02) 555 0505,new,3:712/505,\"V.22bis, V.32bis, V.42\",Kestrel,,"
      "2,14400,free,FidoNet,all,none,Files,doors,and,echomail,,",
      "2,12/93,A,Coastal Link,Ann Young,(043) 55 1212,new,3:711/1,V.22,Opus,8pm-6am,1,1200,free,Mail,all,none,"
      "Mail,only,,,,",
      "3,11/93,A,Capital Files,Tom Reid,(06) 249 0001,new,3:620/1,V.32,Maximus,,2,9600,$10,Files,all,1:5,"
      "Canberra's,file,library,,,",
      "4,12/93,A,Southern Cross,Sue Park,(03) 555 0100,new,3:633/100,\"V.32bis, V.42bis\",RA,,4,14400,free,"
      "Chat,all,none,Melbourne,chat,and,games,,",
      "5,10/93,A,Top End BBS,Max Lane,(089) 81 0001,new,3:680/1,V.22bis,Wildcat,10pm-7am,1,2400,free,Games,all,"
      "none,Darwin,games,,,,",
  });
}

}  // namespace

void addDemoNodelist(DemoBbs& bbs) {
  // The extension is the day number from the first line of the list: December 17 is day 351 of
  // 1993. Change the two together.
  writeHostFile(bbs.hostBbsDir + "NODELIST/NODELIST.351", nodelist());
  // Only the first four bytes are ZIP, the signature of a local file header; the rest is plain
  // text that nothing can unpack. The space after \x04 also ends the hex escape.
  writeHostFile(bbs.hostBbsDir + "NODELIST/NODELIST.ZIP", "PK\x03\x04 last week's nodelist, packed");
  writeHostFile(bbs.hostBbsDir + "BBSAALL.DAT", pamsList());
  // Script lines run in the order in which main calls the parts. addDemoReports comes later, so
  // its BBSLIST report follows NODE2BBS.
  bbs.nightlyScript.insert(bbs.nightlyScript.end(),
                           {"; Other systems: the nodelist's news to the sysop, and the BBS list of our zone.",
                            "NODENEWS 10", "NODE2BBS 2:0"});
}

}  // namespace kt::demo
