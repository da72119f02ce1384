#pragma once
// What nodmsg sends: the message chosen for the caller in NODMSG.CFG and the
// block of three lines a node's message file receives.
#include <string>
#include <vector>

namespace kt {

// Lines "key,message": the message of the first line whose key, in upper
// case, is `callerName` (first and last name as the door information file
// gives them); else the message of the first "DEFAULT" line; else empty.
// A second DEFAULT line is compared like a name; lines without "," are
// ignored.
std::string chooseNodeMessage(const std::vector<std::string>& configLines, const std::string& callerName);

// "/MESSAGE,sender,node/", the message, "/END/", each ended by CR LF.
std::string nodeMessageBlock(const std::string& senderName, const std::string& nodeText, const std::string& message);

}  // namespace kt
