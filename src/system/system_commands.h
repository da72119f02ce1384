#pragma once
// Command handlers of the system files: the callers log, the mailer's
// last-call exchange, the BBS's text logs, netmail file attaches and
// requests, and the lost-carrier counts. Each takes the argument text in
// the form the keyword table gives.
#include <string>

namespace kt {

void trimLogCommand(const std::string& arguments);
void dateFileCommand(const std::string& arguments);
void hideLocalCommand(const std::string& arguments);
void callersCommand(const std::string& arguments);
void fdCallersCommand(const std::string& arguments);
void fileAttachCommand(const std::string& arguments);
void fileRequestCommand(const std::string& arguments);
void lostCarrierCommand(const std::string& arguments);
void carrierReportCommand(const std::string& arguments);
void carrierResetCommand(const std::string& arguments);

}  // namespace kt
