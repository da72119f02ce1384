#pragma once
// One item of a command menu, as data: the dialog that asks for its
// arguments, how the argument text is built from the fields, the keyword whose
// handler runs, and what happens to its output.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu/form_dialog.h"

namespace kt {

enum class ResultPattern {
  kScreen,       // output on a cleared screen until a key is pressed
  kReport,       // output viewed as a report titled `title`
  kCopyAndView,  // the file `producedFile` names viewed, titled `title`
};

struct DialogSpec {
  std::string title;
  int top = 8, left = 10;
  std::vector<FormField> fields;  // the values stay for the whole run
};

// How a field's value goes into the argument text.
enum FieldUse : unsigned {
  kAsTyped = 0,
  kUpperCase = 1,
  kBlanksAsUnderscores = 2,
};

struct CommandItem {
  std::string text;
  std::optional<DialogSpec> dialog;
  std::vector<unsigned> fieldUses;  // one per field; missing ones are kAsTyped
  // Builds the argument text from the fields instead of joining them.
  std::function<std::string(const std::vector<FormField>&)> buildArguments;
  std::string keyword;
  ResultPattern pattern = ResultPattern::kScreen;
  std::string title;
  // The file a copy-and-view item shows, from the fields.
  std::function<std::string(const std::vector<FormField>&)> producedFile;
  // An item that is no single command run (a file-area selection, the door
  // graphs): what it does instead.
  std::function<void(Console&)> action;
};

// The field values, each as its use says, joined with one blank.
std::string joinedArguments(const std::vector<FormField>& fields, const std::vector<unsigned>& uses);

// Find Users: "/S" and the security only when given, "/F" and the flag only
// when given, then the options; the three parts joined with one blank each,
// the second and third upper-cased.
std::string findUsersArgumentText(const std::vector<FormField>& fields);

// Hurl Files: source and destination upper-cased, trailing blanks removed.
std::string hurlArgumentText(const std::vector<FormField>& fields);

}  // namespace kt
