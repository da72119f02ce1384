/*
 * Ties each command word to what is needed to run it: how its argument text is passed, its help
 * topic, the module name for error reports and the function to call. The dispatcher converts the
 * typed word to upper case, finds the row here and calls the handler inside an error trap that
 * carries the module name. The rows are constant and hold plain pointers to literals and
 * functions, so nothing is set up at run time. Adding a command means adding a row and raising the
 * size check below it.
 */
#include "app/keyword_table.h"

#include <array>

#include "common/help.h"
#include "app/script.h"
#include "doors/door_commands.h"
#include "fileareas/file_area_commands.h"
#include "lists/lists_command.h"
#include "messages/message_commands.h"
#include "reports/report_commands.h"
#include "system/system_commands.h"
#include "users/user_commands.h"

namespace kt {

namespace {

// Serves both HELP and "?". The argument is unnamed because the kNone form makes the dispatcher
// pass an empty string, but the parameter must stay to fit CommandHandler. "HELP x" therefore
// shows the main topic. "HELP ?" never gets here: the dispatcher answers it from the row's
// helpTopic, which is also main, so both lines show the same text. A change of the topic here
// needs the same change in the two rows.
void helpCommand(const std::string&) { showHelp("main"); }

using enum ArgumentForm;

// Tested in this order; the first equal keyword wins.
constexpr std::array kKeywords = {
    KeywordEntry{"AUTO", kUpperCased, "auto", "KTOOL", runScript, "run a script file"},
    KeywordEntry{"HELP", kNone, "main", "KTOOL", helpCommand, "show help"},
    KeywordEntry{"?", kNone, "main", "KTOOL", helpCommand, "show help"},
    KeywordEntry{"KILL", kUpperCased, "kill", "USERS", killCommand, "mark inactive users of a security range as deleted"},
    KeywordEntry{"PACK", kNone, "pack", "USERS", packCommand, "rewrite the user base without deleted users"},
    KeywordEntry{"SORT", kUpperCased, "sort", "USERS", sortCommand, "sort the user base"},
    KeywordEntry{"ASWPACK", kUpperCased, "aswpack", "USERS", aswPackCommand, "pack a questionnaire answer file"},
    KeywordEntry{"ALIAS", kNone, "alias", "REPORTS", aliasCommand, "write the alias list display files"},
    KeywordEntry{"BIMCOUNT", kUpperCased, "bimcount", "FILES", bimCountCommand, "download counters from a Bimodem log"},
    KeywordEntry{"FDCOUNT", kUpperCased, "fdcount", "FILES", fdCountCommand, "download counters from a FrontDoor log"},
    KeywordEntry{"DBCOUNT", kUpperCased, "fdcount", "FILES", dbCountCommand, "download counters from a D'Bridge log"},
    KeywordEntry{"POPCOUNT", kUpperCased, "popcount", "FILES", popCountCommand, "download counters from a Portal of Power log"},
    KeywordEntry{"SCOUNT", kUpperCased, "scount", "FILES", sCountCommand, "download counters from the BBS's own log"},
    KeywordEntry{"LISTS", kUpperCased, "lists", "LISTS", listsCommand, "build the master and new-files lists"},
    KeywordEntry{"NODENEWS", kUpperCased, "nodenews", "SYSTEM", nodeNewsCommand, "post the news block of the current node list"},
    KeywordEntry{"GAR", kUpperCased, "gar", "USERS", garCommand, "clear a user attribute for a security level"},
    KeywordEntry{"GAS", kUpperCased, "gas", "USERS", gasCommand, "set a user attribute for a security level"},
    KeywordEntry{"GFR", kUpperCased, "gfr", "USERS", gfrCommand, "clear a user flag for a security level"},
    KeywordEntry{"GFS", kUpperCased, "gfs", "USERS", gfsCommand, "set a user flag for a security level"},
    KeywordEntry{"UPGRADE", kUpperCased, "upgrade", "USERS", upgradeCommand, "raise security levels by a rule file"},
    KeywordEntry{"USERLIST", kUpperCased, "userlist", "REPORTS", userListCommand, "user list report"},
    KeywordEntry{"SEARCHUSERS", kUpperCased, "searchusers", "REPORTS", searchUsersCommand, "search the user base"},
    KeywordEntry{"INFO", kNone, "info", "REPORTS", infoCommand, "system information report"},
    KeywordEntry{"FILES", kUpperCased, "files", "REPORTS", filesCommand, "file area report"},
    KeywordEntry{"PACKFILES", kUpperCased, "pack files", "FILES", packFilesCommand, "remove entries of missing files from file lists"},
    KeywordEntry{"SORTFILES", kUpperCased, "sort files", "FILES", sortFilesCommand, "sort file lists"},
    KeywordEntry{"HURL", kUpperCased, "hurl", "FILES", hurlCommand, "move files and their entries to another area"},
    KeywordEntry{"ANNOUNCE", kUpperCased, "announce", "FILES", announceCommand, "announce new files"},
    KeywordEntry{"RECOVER", kNone, "recover", "USERS", recoverCommand, "repair the links between the user files"},
    KeywordEntry{"NODE2BBS", kUpperCased, "node2bbs", "SYSTEM", node2BbsCommand, "build the BBS list from a node list"},
    KeywordEntry{"PAMS2BBS", kUpperCased, "pams2bbs", "SYSTEM", pams2BbsCommand, "build the BBS list from a PAMS list"},
    KeywordEntry{"PLAY", kUpperCased, "play yell", "SYSTEM", playCommand, "play a yell tune file"},
    KeywordEntry{"CALLERS", kUpperCased, "callers", "SYSTEM", callersCommand, "copy the BBS's last call into the mailer's history"},
    KeywordEntry{"FDCALLERS", kUpperCased, "fdcallers", "SYSTEM", fdCallersCommand, "copy the mailer's last caller into the callers log"},
    KeywordEntry{"ATTACH", kAsTyped, "attach", "FILES", attachCommand, "copy a file into a user's own attach directory"},
    KeywordEntry{"POST", kAsTyped, "post", "MESSAGES", postCommand, "post a text file as a message"},
    KeywordEntry{"TWIT", kUpperCased, "twit", "MESSAGES", twitCommand, "delete messages that match filter texts"},
    KeywordEntry{"CLEANMSG", kUpperCased, "cleanmsg", "MESSAGES", cleanMsgCommand, "strip \"RE:\" from message subjects"},
    KeywordEntry{"HIDELOCAL", kUpperCased, "hidelocal", "SYSTEM", hideLocalCommand, "give local calls in the callers log a baud rate"},
    KeywordEntry{"TRIMLOG", kUpperCased, "trimlog", "SYSTEM", trimLogCommand, "remove old lines from a dated text log"},
    KeywordEntry{"DATEFILE", kUpperCased, "datefile", "SYSTEM", dateFileCommand, "rename a file to today's date"},
    KeywordEntry{"FRDIRS", kUpperCased, "frdirs", "FILES", frDirsCommand, "write the file-request directory list"},
    KeywordEntry{"DOORUPDATE", kUpperCased, "doorupdate", "DOORS", doorUpdateCommand, "add one to a door's counter"},
    KeywordEntry{"DOORRESET", kUpperCased, "doorreset", "DOORS", doorResetCommand, "reset door counters"},
    KeywordEntry{"DOORREPORT", kNone, "doorreport", "DOORS", doorReportCommand, "door counter report"},
    KeywordEntry{"DOORGRAPH", kNone, "doorgraph", "DOORS", doorGraphCommand, "door usage graph files"},
    KeywordEntry{"DOORBAUD", kUpperCased, "doorbaud", "DOORS", doorBaudCommand, "rewrite the baud rate in a door information file"},
    KeywordEntry{"LOSTCARRIER", kUpperCased, "lostcarrier", "SYSTEM", lostCarrierCommand, "lost-carrier check"},
    KeywordEntry{"CARRIERREPORT", kUpperCased, "carrierreport", "SYSTEM", carrierReportCommand, "lost-carrier report"},
    KeywordEntry{"CARRIERRESET", kUpperCased, "carrierreset", "SYSTEM", carrierResetCommand, "reset lost-carrier counts"},
    KeywordEntry{"FREQ", kUpperCased, "freq", "SYSTEM", fileRequestCommand, "create a netmail file request"},
    KeywordEntry{"FATT", kUpperCased, "fatt", "SYSTEM", fileAttachCommand, "create a netmail file attach"},
    KeywordEntry{"FINDUSERS", kUpperCased, "findusers", "REPORTS", findUsersCommand, "find users by security level and flags"},
    KeywordEntry{"BOARDS", kAsTyped, "boards", "REPORTS", boardsCommand, "message area report"},
    KeywordEntry{"HIGHMSG", kUpperCased, "highmsg", "USERS", highMsgCommand, "reset the users' highest-message-read value"},
    KeywordEntry{"RESETCOLORS", kNone, "resetcolors", "USERS", resetColorsCommand, "reset the users' colours"},
    KeywordEntry{"LIMITS", kNone, "limits", "REPORTS", limitsCommand, "limits report"},
    KeywordEntry{"SETYELL", kUpperCased, "setyell", "SYSTEM", setYellCommand, "switch yell on or off"},
    KeywordEntry{"SEARCHFILES", kUpperCased, "search files", "FILES", searchFilesCommand, "search the file lists"},
    KeywordEntry{"COMMENT", kUpperCased, "comment", "USERS", commentCommand, "copy questionnaire answers into user comments"},
    KeywordEntry{"ADDFILES", kUpperCased, "addfiles", "FILES", addFilesCommand, "add unlisted files to the file lists"},
    KeywordEntry{"BBSLIST", kUpperCased, "bbslist", "REPORTS", bbsListCommand, "BBS list report"},
    KeywordEntry{"KILLCOMMS", kUpperCased, "killcomms", "USERS", killCommsCommand, "delete the per-user files of users that no longer exist"},
    KeywordEntry{"SORTFLSEARCH", kUpperCased, "sort flsearch", "FILES", sortFlsearchCommand, "sort the file area table"},
};

// The array takes its size from the number of rows, so a row lost or added by mistake would still
// compile without this check. The keyword table test expects 64 as well, and also names AUTO as
// the first and SORTFLSEARCH as the last row, so a new command changes both numbers, and a row
// added at either end changes those names too.
static_assert(kKeywords.size() == 64);

}  // namespace

// Hands out a view, not a copy. The array has static storage, so the view and pointers to its rows
// stay valid for the whole run, and callers cannot change a row through them. Code that walks the
// rows should take the topic from helpTopic and not build it from the keyword, as the two can
// differ: PACKFILES has "pack files", PLAY has "play yell" and DBCOUNT has "fdcount".
std::span<const KeywordEntry> keywordTable() { return kKeywords; }

// The pointer returned leads into the static table, so the caller must not delete it and may keep
// it. A row that is found may still lack a handler, which is why the dispatcher tests both the
// pointer and its handler before it calls. For "Post 1 A" the dispatcher passes "POST" and gets
// the row whose kAsTyped form keeps the case of "1 A".
const KeywordEntry* findKeyword(const std::string& keyword) {
  // Whole words are compared, character by character, since one side is a std::string. SORT
  // therefore never matches the row SORTFILES, and rows that share a beginning may stand in either
  // order. An abbreviation such as "USERL" finds nothing.
  for (const KeywordEntry& entry : kKeywords)
    if (keyword == entry.keyword) return &entry;
  // A normal result, not a failure: the dispatcher turns it into the "Unknown command" message, or
  // into silence for a comment line. An empty word ends here too, as no row has an empty keyword.
  return nullptr;
}

}  // namespace kt
