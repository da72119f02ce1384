#pragma once
// The command keywords: one table that the dispatcher and the menu front end
// both read. A keyword whose handler is not built yet has no handler and is
// answered as an unknown command.
#include <span>
#include <string>

namespace kt {

enum class ArgumentForm {
  kUpperCased,  // the argument text converted to upper case
  kAsTyped,     // the argument text with its case kept
  kNone,        // no argument: a text holding "?" asks for the help, any other is ignored
};

using CommandHandler = void (*)(const std::string& arguments);

struct KeywordEntry {
  const char* keyword;
  ArgumentForm form;
  const char* helpTopic;  // topic of ktool.h01 shown for the argument text "?"
  const char* module;     // module name its error trap reports
  CommandHandler handler;
  const char* description;
};

std::span<const KeywordEntry> keywordTable();
// The first entry whose keyword equals `keyword` (already upper case), or nullptr.
const KeywordEntry* findKeyword(const std::string& keyword);

}  // namespace kt
