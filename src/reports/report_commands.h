#pragma once
// Command handlers of the system and user reports. Each takes the argument text in the
// form the keyword table gives. The reports only read the BBS's files.
#include <string>

namespace kt {

void infoCommand(const std::string& arguments);
void boardsCommand(const std::string& arguments);
void limitsCommand(const std::string& arguments);
void bbsListCommand(const std::string& arguments);
void filesCommand(const std::string& arguments);
void userListCommand(const std::string& arguments);
void findUsersCommand(const std::string& arguments);
void searchUsersCommand(const std::string& arguments);
void aliasCommand(const std::string& arguments);

}  // namespace kt
