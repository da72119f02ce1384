#pragma once
// Command handlers of the door table. Each takes the argument text in the
// form the keyword table gives.
#include <string>

namespace kt {

void doorUpdateCommand(const std::string& arguments);
void doorResetCommand(const std::string& arguments);
void doorReportCommand(const std::string& arguments);
void doorGraphCommand(const std::string& arguments);
void doorBaudCommand(const std::string& arguments);

}  // namespace kt
