/*
 * Passes the argument text unchanged to postMessage, which parses it.
 */
#include "messages/message_commands.h"
#include "messages/post_message.h"

namespace kt {

void postCommand(const std::string& arguments) { postMessage(arguments); }

}  // namespace kt
