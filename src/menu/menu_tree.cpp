/*
 * Builds the six command submenus as data and runs the item the user picks. Small factory
 * functions make an item and give it a dialog, a report title or an action of its own;
 * commandMenu() joins the items under a title and adds "Quit". runCommandMenu() loops over the
 * menu widget and hands the chosen item to runCommandItem(), which calls the item's action or
 * collects the arguments and dispatches on the result pattern. Items are used in place, so typed
 * values stay in them, and the area-based file items share one selection state.
 */
#include "menu/menu_tree.h"

#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "menu/command_patterns.h"
#include "menu/report_viewer.h"

namespace kt {

namespace {

using Fields = std::vector<FormField>;

DialogSpec dialog(std::string title, int top, int left, std::vector<FormField> fields) {
  return DialogSpec{std::move(title), top, left, std::move(fields)};
}

// Leaves the dialog and the action unset and the pattern at its default kScreen, so choosing the
// item runs the keyword at once with an empty argument string.
CommandItem screenItem(std::string text, std::string keyword) {
  CommandItem item;
  item.text = std::move(text);
  item.keyword = std::move(keyword);
  return item;
}

// The uses are matched to the fields by position. An empty or short list is fine, because
// joinedArguments() takes the missing ones as kAsTyped.
CommandItem dialogItem(std::string text, DialogSpec spec, std::vector<unsigned> uses, std::string keyword) {
  CommandItem item = screenItem(std::move(text), std::move(keyword));
  item.dialog = std::move(spec);
  item.fieldUses = std::move(uses);
  return item;
}

// Works on its own copy and returns it, so it can wrap the result of screenItem() or dialogItem()
// inside an item list.
CommandItem asReport(CommandItem item, std::string title) {
  item.pattern = ResultPattern::kReport;
  item.title = std::move(title);
  return item;
}

// Sets no keyword, dialog or pattern: runCommandItem() looks at the action first and returns after
// it, so the rest of the item is never consulted.
CommandItem special(std::string text, std::function<void(Console&)> action) {
  CommandItem item;
  item.text = std::move(text);
  item.action = std::move(action);
  return item;
}

// Keeps the two lists in step: texts[0] is the title, so item i has its text in texts[i] and its
// command in items[i - 1]. "Quit" gets a text but no entry in the items, and runCommandMenu()
// relies on that to recognise it.
CommandMenu commandMenu(std::string title, int top, int left, int rows, std::string helpTopic, bool clockRunning,
                        std::vector<CommandItem> items) {
  CommandMenu result;
  result.menu.texts.push_back(std::move(title));
  for (const CommandItem& item : items) result.menu.texts.push_back(item.text);
  result.menu.texts.push_back("Quit");
  result.menu.top = top;
  result.menu.left = left;
  // Must come after "Quit" is added, since the count is taken from the texts. Zero rows means a
  // window that fits the whole menu: the four message base items and "Quit" need five rows.
  result.menu.rows = rows > 0 ? rows : result.menu.itemCount();
  result.menu.helpTopic = std::move(helpTopic);
  result.menu.clockRunning = clockRunning;
  // Moved last, because the loop above still reads the items' texts.
  result.items = std::move(items);
  return result;
}

constexpr int kAllVisible = 0;
constexpr unsigned kUpper = kUpperCase;
constexpr unsigned kUnderscores = kBlanksAsUnderscores;

// Runs the item for every file area chosen, until the selection is left.
void forEachSelectedArea(Console& console, FileAreaSelectionState& state,
                         const std::function<void(const SelectedArea&)>& run) {
  while (true) {
    SelectedArea area = selectFileArea(console, state);
    // An empty name is how the selection reports that the user left it. Until then it is offered
    // again after each run, with the same state object.
    if (area.name.empty()) return;
    run(area);
  }
}

CommandMenu userBaseMenu() {
  // The four global attribute and flag dialogs share their place and field widths. The labels are
  // passed with their padding, which differs between the two kinds and is part of what is drawn.
  auto securityDialog = [](const char* title, const char* securityLabel, const char* secondLabel) {
    return dialog(title, 8, 28, {{securityLabel, 5}, {secondLabel, 2}});
  };
  CommandItem findUsers = asReport(
      dialogItem("Find Users", dialog("Find Users", 8, 29, {{"Security: ", 5}, {"Flag: ", 2}, {"Options: ", 3}}), {},
                 "FINDUSERS"),
      "FIND USERS");
  // Replaces the plain joining, so the empty use list above has no effect. The builder reads
  // security, flag and options by index; the dialog's fields must keep that number and order.
  findUsers.buildArguments = findUsersArgumentText;
  CommandItem alias = screenItem("User Alias List", "ALIAS");
  alias.pattern = ResultPattern::kCopyAndView;
  alias.title = "ALIAS ONLY LIST";
  // Evaluated when the item runs, not when the menu is built, so the path comes from the
  // configuration of that moment. The name is appended directly, so the path has to end in its
  // separator.
  alias.producedFile = [](const Fields&) { return systemConfig().textPath + "alias.asc"; };
  // The window has 15 rows for 21 items and "Quit", so the later items are reached by scrolling.
  return commandMenu(
      "User Base", 5, 29, 15, "user base menu", true,
      {
          dialogItem("Kill", dialog("Kill Users", 7, 27, {{"Low Security: ", 5}, {"High Security: ", 5}, {"Days: ", 3}}),
                     {}, "KILL"),
          screenItem("Pack", "PACK"),
          dialogItem("Sort", dialog("Sort User Base", 8, 25, {{"Mode [FLADGETIMS]: ", 4}}), {}, "SORT"),
          dialogItem("Answer Pack", dialog("Answer File Pack", 8, 26, {{"Answer File: ", 8}}), {}, "ASWPACK"),
          dialogItem("ASW -> SysOp Comment",
                     dialog("ASW -> SysOp Comment", 8, 20, {{"Keyword: ", 20}, {"Answer File: ", 8}}),
                     {kUpper, kUpper}, "COMMENT"),
          dialogItem("Global Attr Reset", securityDialog("Global Attr Reset", "Security:    ", "Attribute: "), {}, "GAR"),
          dialogItem("Global Attr Set", securityDialog("Global Attr Set", "Security:    ", "Attribute: "), {}, "GAS"),
          dialogItem("Global Flag Reset", securityDialog("Global Flag Reset", "Security:   ", "Flag:"), {}, "GFR"),
          dialogItem("Global Flag Set", securityDialog("Global Flag Set", "Security:   ", "Flag:"), {}, "GFS"),
          dialogItem("Global High Msg Reset", dialog("Global High Msg Reset", 8, 26, {{"Message Number: ", 5}}), {},
                     "HIGHMSG"),
          screenItem("Global Color Reset", "RESETCOLORS"),
          dialogItem("Upgrade Security", dialog("Upgrade Security", 8, 24, {{"Control File: ", 13}}), {}, "UPGRADE"),
          asReport(dialogItem("User List", dialog("User List", 8, 4, {{"Options: ", 55}}), {kUpper}, "USERLIST"),
                   "USER LIST"),
          findUsers,
          asReport(dialogItem("Search Users", dialog("Search Users", 8, 18, {{"Search String: ", 20}}), {kUpper},
                              "SEARCHUSERS"),
                   "SEARCH USERS"),
          alias,
          asReport(screenItem("Limits Report", "LIMITS"), "LIMITS REPORT"),
          asReport(dialogItem("Lost Carrier Report", dialog("Lost Carrier Report", 8, 30, {{"Entries: ", 5}}), {},
                              "CARRIERREPORT"),
                   "LOST CARRIER REPORT"),
          dialogItem("Lost Carrier Reset", dialog("Lost Carrier Reset", 8, 14, {{"User Name: ", 35}}), {},
                     "CARRIERRESET"),
          screenItem("Kill Msg Comments", "KILLCOMMS"),
          screenItem("Recover", "RECOVER"),
      });
}

// The actions stored in the returned menu hold a reference to the given state, so the state must
// outlive the menu. Viewing, sorting, adding and packing all go through this one object.
CommandMenu filesMenu(FileAreaSelectionState& areas) {
  auto counter = [](const char* text, const char* title, const char* keyword) {
    return dialogItem(text, dialog(title, 8, 10, {{"Log File: ", 40}}), {}, keyword);
  };
  auto perArea = [&areas](const char* text, const char* keyword) {
    // The stored action gets its own string, captured by value, and so doesn't depend on the
    // pointer passed in here.
    std::string command = keyword;
    return special(text, [&areas, command](Console& console) {
      // No dialog is involved: the directory of the chosen area is the whole argument string, and
      // the output is shown before the selection comes back.
      forEachSelectedArea(console, areas,
                          [&](const SelectedArea& area) { runOnScreen(console, command, area.directory); });
    });
  };
  CommandItem hurl = dialogItem("Hurl Files", dialog("Hurl File", 8, 4, {{"Source: ", 51}, {"Destination: ", 8}}), {},
                                "HURL");
  hurl.buildArguments = hurlArgumentText;
  CommandItem dirList = dialogItem(
      "Create D/L Dir List", dialog("Create D/L Dir List File", 8, 14, {{"File Name: ", 35}, {"Security: ", 5}}), {},
      "FRDIRS");
  dirList.pattern = ResultPattern::kCopyAndView;
  dirList.title = "D/L DIRECTORIES LIST";
  // The file to view is whatever was typed as the first field. With no uses set, the command gets
  // the same spelling in its arguments.
  dirList.producedFile = [](const Fields& fields) { return fields[0].value; };
  return commandMenu(
      "Files Base", 5, 30, 15, "files menu", true,
      {
          special("View Files Lists",
                  [&areas](Console& console) {
                    // Shows the list file of the area directly; no command keyword is run for this
                    // item.
                    forEachSelectedArea(console, areas, [&](const SelectedArea& area) {
                      viewReport(console, area.listPath, area.name, false);
                    });
                  }),
          counter("Kestrel BBS Counter", "Kestrel BBS Download Counter", "SCOUNT"),
          counter("Bimodem Counter", "Bimodem Download Counter", "BIMCOUNT"),
          counter("Front Door Counter", "Front Door Download Counter", "FDCOUNT"),
          counter("DBridge Counter", "DBridge Download Counter", "DBCOUNT"),
          counter("Portal Counter", "Portal Download Counter", "POPCOUNT"),
          dialogItem("Master Files Lists",
                     dialog("Master Files Lists", 6, 20,
                            {{"List File Name: ", 12}, {"New List File Name: ", 12}, {"Security: ", 5}, {"Days: ", 3}}),
                     {}, "LISTS"),
          perArea("Sort Files Lists", "SORTFILES"),
          perArea("Add Unlisted Files", "ADDFILES"),
          perArea("Pack Files Lists", "PACKFILES"),
          hurl,
          dialogItem("Local File Attach",
                     dialog("Local File Attach", 8, 11, {{"User: ", 35}, {"File: ", 35}, {"Description: ", 35}}),
                     {kUpper | kUnderscores, kUpper, kUnderscores}, "ATTACH"),
          dialogItem("Announce New Files",
                     dialog("Announce New Files", 8, 24, {{"Msg Board:   ", 3}, {"Exclude File: ", 12}}), {},
                     "ANNOUNCE"),
          dirList,
          asReport(dialogItem("Search Files", dialog("Search Files", 8, 14, {{"Search String: ", 30}}), {},
                              "SEARCHFILES"),
                   "SEARCH FILES"),
          dialogItem("Sort Flsearch", dialog("Sort Flsearch", 8, 30, {{"Sort Mode: ", 3}}), {}, "SORTFLSEARCH"),
          asReport(screenItem("Files Base Info", "FILES"), "FILES BASE"),
      });
}

// The two kAsTyped entries of "Post File" are placeholders that line the underscore flags up with
// the third to fifth fields. "All Users" becomes "All_Users", so a name stays one word among
// arguments that are themselves separated by blanks.
CommandMenu messageBaseMenu() {
  return commandMenu(
      "Message Base", 7, 29, kAllVisible, "message base menu", false,
      {
          dialogItem("Post File",
                     dialog("Post File To Message Base", 5, 10,
                            {{"Board Number: ", 4}, {"File Name: ", 35}, {"To: ", 35}, {"From: ", 35}, {"Subject: ", 35}}),
                     {kAsTyped, kAsTyped, kUnderscores, kUnderscores, kUnderscores}, "POST"),
          dialogItem("Twit Filter", dialog("Twit Filter", 8, 12, {{"Options: ", 40}}), {kUpper}, "TWIT"),
          screenItem("Clean Message Headers", "CLEANMSG"),
          asReport(screenItem("Message Base Info", "BOARDS"), "MESSAGE BASE INFO"),
      });
}

// Where a dialog has two fields and just one use, the use covers the first: file "my.log" and days
// "30" give "MY.LOG 30". The preset "BBSAALL.DAT" is a starting value that the user can overwrite.
CommandMenu systemFilesMenu() {
  return commandMenu(
      "System Files", 6, 29, kAllVisible, "system files menu", false,
      {
          dialogItem("Play Yell File", dialog("Play Yell File", 8, 12, {{"  Yell File: ", 40}}), {kUpper}, "PLAY"),
          dialogItem("Pams To BBS List",
                     dialog("Pams To BBS List", 8, 12, {{"File: ", 40, "BBSAALL.DAT"}, {"State: ", 3}}), {kUpper},
                     "PAMS2BBS"),
          dialogItem("Nodelist To BBS List", dialog("Nodelist To BBS List", 8, 28, {{"Zone:Net: ", 9}}), {}, "NODE2BBS"),
          dialogItem("Trim Log File", dialog("Trim System Log File", 8, 12, {{"File: ", 40}, {"Days: ", 3}}), {kUpper},
                     "TRIMLOG"),
          dialogItem("Post Node List News", dialog("Post Node News", 8, 30, {{"Msg Board: ", 3}}), {}, "NODENEWS"),
          dialogItem("KBBS Last Caller To FD", dialog("KBBS Last Call To FD", 8, 10, {{"Front Door Directory: ", 30}}),
                     {}, "CALLERS"),
          dialogItem("FD Last Caller To KBBS", dialog("FD Last Call To KBBS", 8, 10, {{"Front Door Directory: ", 30}}),
                     {}, "FDCALLERS"),
          dialogItem("Hide Local Calls", dialog("Hide Local Calls", 8, 29, {{"New Baud: ", 6}}), {}, "HIDELOCAL"),
          asReport(dialogItem("View BBS List", dialog("View BBS List", 8, 12, {{"File: ", 40}}), {kUpper}, "BBSLIST"),
                   "BBS LIST"),
      });
}

CommandMenu doorsMenu() {
  return commandMenu(
      "Doors", 7, 33, kAllVisible, "doors menu", true,
      {
          dialogItem("Counter Update", dialog("Update Door Counter", 8, 29, {{"Door Number: ", 3}}), {}, "DOORUPDATE"),
          dialogItem("Counter Reset", dialog("Reset Door Counter", 8, 29, {{"Door Number: ", 3}}), {}, "DOORRESET"),
          special("Counter Graph",
                  [](Console& console) {
                    // Has to run before the loop, which looks on the disk for the numbered graph
                    // pages.
                    runOnScreen(console, "DOORGRAPH", "", false);
                    for (int page = 1; page <= 9; ++page) {
                      std::string graph = systemConfig().textPath + "doorgr" + std::to_string(page) + ".asc";
                      // Tests each of the nine possible pages separately, so a missing number is
                      // skipped and doesn't end the loop. Each page found is a view of its own,
                      // which the user leaves to get to the next.
                      if (fileExists(graph)) viewCopyOf(console, graph, "DOOR COUNTERS");
                    }
                  }),
          asReport(screenItem("Doors Report", "DOORREPORT"), "DOORS REPORT"),
      });
}

CommandMenu miscellaneousMenu() {
  CommandItem script = dialogItem("Run Script File", dialog("Run Script File", 8, 10, {{"Script File: ", 40}}),
                                  {kUpper}, "AUTO");
  // Set by hand and not through asReport(), because the title must stay empty. runCommandItem()
  // then uses the upper-cased arguments, so "night.scr" is shown under "NIGHT.SCR".
  script.pattern = ResultPattern::kReport;
  // The file request turns blanks into underscores, so "a.zip b.zip" is passed as the single word
  // "A.ZIP_B.ZIP". The file attach just upper-cases its name and keeps any blank in it.
  return commandMenu(
      "Miscellaneous", 7, 30, kAllVisible, "miscellaneous menu", false,
      {
          asReport(screenItem("System Info", "INFO"), "SYSTEM INFO"),
          dialogItem("File Name To Date", dialog("Rename File With Today's Date", 8, 14, {{"File: ", 40}}), {},
                     "DATEFILE"),
          dialogItem("Post Lost Carrier",
                     dialog("Post Msg To Lost Carrier", 7, 12, {{"Log File: ", 35}, {"Text File: ", 35}, {"Board: ", 3}}),
                     {}, "LOSTCARRIER"),
          dialogItem("Matrix File Request",
                     dialog("Matrix File Request", 7, 4, {{"Attrib: ", 6}, {"Address: ", 15}, {"Files: ", 54}}),
                     {kUpper, kUpper, kUpper | kUnderscores}, "FREQ"),
          dialogItem("Matrix File Attach",
                     dialog("Matrix File Attach", 7, 4, {{"Attrib: ", 6}, {"Address: ", 15}, {"File: ", 54}}),
                     {kUpper, kUpper, kUpper}, "FATT"),
          script,
      });
}

}  // namespace

// Members are constructed in the order of their declaration, so areaSelection doesn't exist yet
// when filesMenu() runs. That works because filesMenu() merely stores the reference; it must not
// read the state while building. The stored reference is also why the tree can't be copied: a
// copied menu would still point into the first tree.
MenuTree::MenuTree()
    : userBase(userBaseMenu()),
      files(filesMenu(areaSelection)),
      messageBase(messageBaseMenu()),
      systemFiles(systemFilesMenu()),
      doors(doorsMenu()),
      miscellaneous(miscellaneousMenu()) {}

void runCommandItem(Console& console, CommandItem& item) {
  // Points into the item itself. A copy would lose the typed values, which are to be there when
  // the dialog is opened again.
  DialogSpec* dialog = item.dialog ? &*item.dialog : nullptr;
  if (item.action) {
    item.action(console);
    return;
  }
  std::string arguments;
  if (dialog != nullptr) {
    // Any result but completion ends here, before an argument is built or a command is run.
    if (formDialog(console, dialog->top, dialog->left, dialog->title, dialog->fields) != kFormCompleted) return;
    arguments = item.buildArguments ? item.buildArguments(dialog->fields)
                                    : joinedArguments(dialog->fields, item.fieldUses);
  }
  switch (item.pattern) {
    case ResultPattern::kScreen: runOnScreen(console, item.keyword, arguments); break;
    case ResultPattern::kReport: {
      // A script's report is titled with its name.
      std::string title = item.title.empty() ? toUpper(arguments) : item.title;
      runAsReport(console, item.keyword, arguments, title);
      break;
    }
    case ResultPattern::kCopyAndView: {
      // Every item with this pattern needs producedFile set, since calling an empty std::function
      // throws. An item without a dialog passes an empty field list, so its function must not
      // index it.
      std::string file = item.producedFile(dialog != nullptr ? dialog->fields : std::vector<FormField>{});
      runAndView(console, item.keyword, arguments, file, item.title);
      break;
    }
  }
}

void runCommandMenu(Console& console, CommandMenu& menu) {
  // Reset once per opening and not inside the loop, so the highlight stays on the item just run
  // when the menu comes back.
  menu.menu.highlighted = 1;
  menu.menu.firstVisible = 1;
  while (true) {
    const int chosen = runMenu(console, menu.menu);
    // Choices count from 1 and "Quit" is the one after the last item: in the user base menu, 22 is
    // greater than the 21 items.
    if (chosen == kMenuCancelled || chosen > static_cast<int>(menu.items.size())) return;
    CommandItem& item = menu.items[static_cast<std::size_t>(chosen - 1)];
    runCommandItem(console, item);
  }
}

}  // namespace kt
