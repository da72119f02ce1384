#pragma once
// Questionnaire answer files (NAME.ASW in the BBS directory): blocks of a
// header line "** NAME answered on DATE" followed by the answer lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The answer file NAME.ASW and its backup NAME.BAK in the BBS directory.
std::string answerFilePath(const std::string& name);
std::string answerBackupPath(const std::string& name);

// The lines of an answer file as ASWPACK copies them: each ends at CR LF, so a
// lone CR or LF stays inside its line; a Ctrl-Z ends the text.
std::vector<std::string> answerFileLines(std::string_view bytes);

// The user name of a header line as ASWPACK reads it: a line starting with
// "**" and containing " answered"; the name runs from the fourth character up
// to that text. Nothing for other lines.
std::optional<std::string> packHeaderName(std::string_view line);

// The user name of a header line as COMMENT reads it: a line starting with
// "**" and containing "answered on"; the name runs from the fourth character
// up to that text, trailing blanks removed.
std::optional<std::string> commentHeaderName(std::string_view line);

}  // namespace kt
