/*
 * Holds the fixed list that sorts the keywords into named groups for display; a keyword added to
 * the keyword table needs a place here too, in one group only.
 */
#include "app/keyword_groups.h"

namespace kt {

namespace {

// The groups of the help file's list, in its order.
const KeywordGroup kGroups[] = {
    {"General", {"AUTO", "HELP", "?"}},
    {"User base", {"KILL", "PACK", "SORT", "RECOVER", "GAR", "GAS", "GFR", "GFS", "UPGRADE", "HIGHMSG", "RESETCOLORS", "ASWPACK", "COMMENT", "KILLCOMMS"}},
    {"Message base", {"POST", "TWIT", "CLEANMSG"}},
    {"File areas", {"ADDFILES", "ANNOUNCE", "PACKFILES", "SORTFILES", "SEARCHFILES", "SORTFLSEARCH", "HURL", "ATTACH", "FRDIRS", "BIMCOUNT", "FDCOUNT", "DBCOUNT", "POPCOUNT", "SCOUNT", "LISTS"}},
    {"Reports", {"USERLIST", "FINDUSERS", "SEARCHUSERS", "ALIAS", "INFO", "BOARDS", "FILES", "LIMITS", "BBSLIST"}},
    {"System files", {"CALLERS", "FDCALLERS", "HIDELOCAL", "TRIMLOG", "DATEFILE", "FATT", "FREQ", "LOSTCARRIER", "CARRIERREPORT", "CARRIERRESET", "NODENEWS", "NODE2BBS", "PAMS2BBS", "PLAY", "SETYELL"}},
    {"Doors", {"DOORUPDATE", "DOORRESET", "DOORREPORT", "DOORGRAPH", "DOORBAUD"}},
};

}  // namespace

// The span points at the static array, so callers need no copy. The vectors in it are built at
// program start, so other static initializers must not call this.
std::span<const KeywordGroup> keywordGroups() { return kGroups; }

}  // namespace kt
