#pragma once
// Command handlers of the file areas. Each takes the argument text in the
// form the keyword table gives.
#include <string>

namespace kt {

void sortFilesCommand(const std::string& arguments);
void packFilesCommand(const std::string& arguments);
void bimCountCommand(const std::string& arguments);
void fdCountCommand(const std::string& arguments);
void dbCountCommand(const std::string& arguments);
void popCountCommand(const std::string& arguments);
void sCountCommand(const std::string& arguments);
void searchFilesCommand(const std::string& arguments);
void sortFlsearchCommand(const std::string& arguments);
void frDirsCommand(const std::string& arguments);
void addFilesCommand(const std::string& arguments);
void announceCommand(const std::string& arguments);
void hurlCommand(const std::string& arguments);
void attachCommand(const std::string& arguments);

}  // namespace kt
