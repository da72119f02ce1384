#pragma once
// Command handlers of the system files: the callers log, the mailer's
// last-call exchange, the BBS's text logs, netmail file attaches and
// requests, the lost-carrier counts, the lists of other systems, and the
// yell tune and switch. Each takes the argument text in the form the keyword
// table gives.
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
void playCommand(const std::string& arguments);
void setYellCommand(const std::string& arguments);
void nodeNewsCommand(const std::string& arguments);
void node2BbsCommand(const std::string& arguments);
void pams2BbsCommand(const std::string& arguments);

}  // namespace kt
