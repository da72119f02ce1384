/*
 * Turns an argument text or a ready PostRequest into one message appended to the message base.
 * Both postMessage overloads write the heading and meet in publish, which checks the board, then
 * the file, then its size, and takes the base's lock only after that. A refusal writes its line
 * and returns normally, so the caller gets no sign of whether a message was posted. A DosError, by
 * contrast, passes through asMessagesModule on its way out.
 */
#include "messages/post_message.h"

#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/version.h"
#include "common/words.h"
#include "messages/append_message.h"
#include "messages/message_base_lock.h"
#include "messages/plain_file.h"
#include "platform/env.h"
#include "common/numeric_value.h"

namespace kt {

namespace {

constexpr const char* kModule = "MESSAGES";
// The test is ">=", so 32699 bytes is the longest text that is posted. The control line is added
// afterwards and does not count.
constexpr std::uint64_t kTooBig = 32700;
constexpr std::size_t kNameLength = 35;
constexpr std::size_t kSubjectLength = 72;

// One word of the argument text: blanks as "_"; an empty text as "_" too, so
// that the words after it keep their places.
std::string argumentWord(std::string text) {
  if (text.empty()) text = " ";
  // An underscore already in the text can't be told from a replaced blank later: "a_b c" travels
  // as "a_b_c" and is read back as "a b c".
  for (char& c : text)
    if (c == ' ') c = '_';
  return text;
}

// The control line that opens every posted message.
std::string programIdLine() { return std::string("\x01PID: KTool ") + kVersionText + "\r"; }

// A failure inside POST is reported by POST's own module, whoever called it.
template <typename Body>
void asMessagesModule(Body&& body) {
  try {
    body();
  } catch (const DosError& error) {
    // An error that already names a module goes on unchanged; only one with an empty module is
    // rebuilt, with the same code and text.
    if (!error.module().empty()) throw;
    throw DosError(error.code(), error.what(), kModule);
  }
}

void publish(const PostRequest& request) {
  if (!boardAccepted(request.boardText)) return;
  const double board = numericValue(request.boardText);
  if (!plainFileExists(request.filePath)) {
    writeLine("Can't find " + request.filePath + "." + crlf(2));
    return;
  }
  writeLine("Posting " + request.filePath + " to board " + request.boardText + crlf(2));

  auto file = env().open(request.filePath, OpenMode::kRead);
  std::uint64_t length = file->length();
  if (length >= kTooBig) {
    writeLine("Text file too big!" + crlf(2));
    file->close();
    return;
  }
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // Cut to the bytes really read, so that a short read leaves no zero bytes at the end of the
  // message.
  bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
  // Closed before the removal below, which some platforms refuse for a file still open.
  file->close();

  auto lock = lockMessageBase();
  // Names and subject that are too long are cut silently, not refused.
  appendMessage(static_cast<int>(roundedValue(board)), request.toName.substr(0, kNameLength),
                request.fromName.substr(0, kNameLength), request.subject.substr(0, kSubjectLength), request.isPrivate,
                programIdLine() + bytes);

  // Comes after the append: when that throws, the text file is still there.
  if (request.deleteAfter && plainFileExists(request.filePath)) env().remove(request.filePath);
}

}  // namespace

bool boardAccepted(const std::string& boardText) {
  // The range is tested before any rounding, so a value of 200.4 is refused although it lies near
  // 200. Both ends, 1 and 200, are accepted.
  const double board = numericValue(boardText);
  if (board >= 1 && board <= 200) return true;
  writeLine("Invalid board number." + crlf(2));
  return false;
}

PostRequest parsePostArguments(const std::string& argumentText) {
  WordList words = splitWords(argumentText);
  PostRequest request;
  request.boardText = words[1];
  request.filePath = words[2];
  request.toName = blanksFromUnderscores(words[3]);
  request.fromName = blanksFromUnderscores(words[4]);
  request.subject = blanksFromUnderscores(words[5]);
  // Options are read from the sixth word only, as typed.
  const std::string& options = words[6];
  // Both options must stand in the one word, as in "/D/P"; in "/D /P" the second is the seventh
  // word and is not seen.
  request.isPrivate = contains(options, "/P");
  request.deleteAfter = contains(options, "/D");
  return request;
}

void postMessage(const std::string& argumentText) {
  asMessagesModule([&] {
    writeHeading("Post Message");
    // A "?" anywhere counts, even inside the subject. The overload for a PostRequest has no such
    // test, so a subject with a question mark can be posted through it.
    if (argumentText.empty() || contains(argumentText, "?")) {
      showHelp("post");
      return;
    }
    publish(parsePostArguments(argumentText));
  });
}

void postMessage(const PostRequest& request) {
  asMessagesModule([&] {
    writeHeading("Post Message");
    publish(request);
  });
}

std::string postArgumentText(const std::string& board, const std::string& filePath, const std::string& toName,
                             const std::string& fromName, const std::string& subject, const std::string& options) {
  // The path goes in as it is, unlike the names: a blank in it would shift the words behind it.
  return board + " " + filePath + " " + argumentWord(toName) + " " + argumentWord(fromName) + " " +
         argumentWord(subject) + " " + options;
}

}  // namespace kt
