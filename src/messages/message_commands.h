#pragma once
// Command handlers of the message base. Each takes the argument text in the
// form the keyword table gives.
#include <string>

namespace kt {

void postCommand(const std::string& arguments);
void twitCommand(const std::string& arguments);
void cleanMsgCommand(const std::string& arguments);

}  // namespace kt
