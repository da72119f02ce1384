/*
 * Cuts message text into fixed-size blocks, and appends a single message by taking one
 * MessageAppender through add, write and close.
 */
#include "messages/append_message.h"

#include "bbsfiles/message_files.h"
#include "messages/message_appender.h"

namespace kt {

std::string textBlocksFor(std::string_view text) {
  std::string blocks;
  // Reserves for the full blocks and one more: 300 bytes give 300 / 255 + 1 = 2 blocks.
  blocks.reserve((text.size() / MessageTextBlock::kTextCapacity + 1) * MessageTextBlock::kSize);
  for (std::size_t at = 0; at < text.size(); at += MessageTextBlock::kTextCapacity) {
    MessageTextBlock block;
    block.setText(text.substr(at, MessageTextBlock::kTextCapacity));
    blocks.append(block.bytes());
  }
  return blocks;
}

void appendMessage(int board, const std::string& toName, const std::string& fromName, const std::string& subject,
                   bool isPrivate, std::string_view text) {
  MessageAppender appender;
  appender.add(board, toName, fromName, subject, isPrivate, text);
  appender.write();
  appender.close();
}

}  // namespace kt
