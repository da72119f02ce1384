#pragma once
// Command handlers of the user base. Each takes the argument text in the form
// the keyword table gives.
#include <string>

namespace kt {

void killCommand(const std::string& arguments);
void packCommand(const std::string& arguments);
void sortCommand(const std::string& arguments);
void gasCommand(const std::string& arguments);
void garCommand(const std::string& arguments);
void gfsCommand(const std::string& arguments);
void gfrCommand(const std::string& arguments);
void upgradeCommand(const std::string& arguments);
void highMsgCommand(const std::string& arguments);
void resetColorsCommand(const std::string& arguments);
void aswPackCommand(const std::string& arguments);
void commentCommand(const std::string& arguments);
void recoverCommand(const std::string& arguments);
void killCommsCommand(const std::string& arguments);

}  // namespace kt
