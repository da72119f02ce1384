/*
 * Carries out posts under one lock on the message base. post() checks a request, builds the text
 * to store and adds it to the appender, where it waits; writeWaiting() puts what waits into the
 * base and then runs afterWrite_. A text from memory may wait until room runs out or finish() is
 * called, while one from a file is written before post() returns.
 */
#include "messages/posting_session.h"

#include "common/command_refusal.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/text_file.h"
#include "common/version.h"
#include "messages/message_base_lock.h"
#include "messages/messages_module.h"
#include "messages/plain_file.h"
#include "messages/posted_line_ends.h"
#include "platform/env.h"

namespace kt {

namespace {

// The first size refused: 32699 bytes still pass. The control line is not counted.
constexpr std::uint64_t kTooBig = 32700;
constexpr std::size_t kNameLength = 35;
constexpr std::size_t kSubjectLength = 72;

// The control line that opens every posted message.
std::string programIdLine() { return std::string("\x01PID: KTool ") + kVersionText + "\r"; }

// The text file's bytes; nothing when POST refuses it as too big.
std::optional<std::string> textOfFile(const std::string& path) {
  auto file = env().open(path, OpenMode::kRead);
  const std::uint64_t length = file->length();
  if (length >= kTooBig) {
    file->close();
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // Shortens the text to the bytes really read, should the read give fewer than the length
  // announced.
  bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
  file->close();
  return bytes;
}

}  // namespace

PostingSession::PostingSession(std::function<void()> afterWrite) : afterWrite_(std::move(afterWrite)) {}

void PostingSession::lockBase() {
  if (locked_) return;
  lock_ = lockMessageBase();
  locked_ = true;
}

bool PostingSession::writeWaiting() {
  if (!appender_.hasWaiting()) return false;
  // Only the write is wrapped: an error from afterWrite_ belongs to the command that supplied it
  // and must not be labelled MESSAGES.
  asMessagesModule([&] { appender_.write(); });
  if (afterWrite_) afterWrite_();
  return true;
}

void PostingSession::post(const PostRequest& request) {
  std::optional<std::string> messageText;
  int board = 0;
  // A return in here leaves the lambda only; an empty messageText is what tells post() to stop.
  asMessagesModule([&] {
    writeHeading("Post Message");
    if (!boardAccepted(request.boardText)) return;
    board = static_cast<int>(roundedValue(numericValue(request.boardText)));
    if (!request.text && !plainFileExists(request.filePath)) {
      writeLine("Can't find " + request.filePath + "." + crlf(2));
      noteRefusal();
      return;
    }
    writeLine("Posting " + request.filePath + " to board " + request.boardText + crlf(2));
    std::optional<std::string> text = request.text;
    if (!text) {
      text = textOfFile(request.filePath);
    } else if (text->size() >= kTooBig) {
      writeWholeFile(request.filePath, *text);
      // Emptied so that a text from memory meets the same refusal below as a file that is too big.
      text.reset();
    }
    if (!text) {
      writeLine("Text file too big!" + crlf(2));
      return;
    }
    messageText = programIdLine() + withLoneLineFeedsAsCr(*text);
  });
  if (!messageText) return;
  // Room has to be made before the message is added. This stands outside asMessagesModule because
  // it may run afterWrite_.
  if (!appender_.hasRoomFor(*messageText)) writeWaiting();
  asMessagesModule([&] {
    // Taken only now, so a refused request never locks the base.
    lockBase();
    appender_.add(board, request.toName.substr(0, kNameLength), request.fromName.substr(0, kNameLength),
                  request.subject.substr(0, kSubjectLength), request.isPrivate, *messageText);
  });
  // The text may still be waiting, and there is no file to delete, so deleteAfter has no effect
  // here.
  if (request.text) return;
  // The file goes only once its message is in the base.
  writeWaiting();
  asMessagesModule([&] {
    if (request.deleteAfter && plainFileExists(request.filePath)) env().remove(request.filePath);
  });
}

void PostingSession::finish() {
  // Must come before the close, as the waiting messages still need the base's files.
  writeWaiting();
  asMessagesModule([&] { appender_.close(); });
}

}  // namespace kt
