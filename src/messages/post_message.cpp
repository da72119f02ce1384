/*
 * Turns POST's argument text into a request and runs each request through a posting session of its
 * own. postArgumentText packs the words that parsePostArguments later takes apart; the round trip
 * turns an empty name into one blank and a "_" inside a name into a blank.
 */
#include "messages/post_message.h"

#include "common/command_refusal.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/numeric_value.h"
#include "common/words.h"
#include "messages/messages_module.h"
#include "messages/posting_session.h"

namespace kt {

namespace {

// One word of the argument text: blanks as "_"; an empty text as "_" too, so
// that the words after it keep their places.
std::string argumentWord(std::string text) {
  if (text.empty()) text = " ";
  for (char& c : text)
    if (c == ' ') c = '_';
  return text;
}

}  // namespace

bool boardAccepted(const std::string& boardText) {
  // The value is checked unrounded, so 0.5 and 200.4 are refused. What passes is still within 1 to
  // 200 once PostingSession::post rounds it.
  const double board = numericValue(boardText);
  if (board >= 1 && board <= 200) return true;
  writeLine("Invalid board number." + crlf(2));
  noteRefusal();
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
  request.isPrivate = contains(options, "/P");
  request.deleteAfter = contains(options, "/D");
  return request;
}

void postMessage(const std::string& argumentText) {
  if (argumentText.empty() || contains(argumentText, "?")) {
    asMessagesModule([] {
      writeHeading("Post Message");
      showHelp("post");
    });
    return;
  }
  postMessage(parsePostArguments(argumentText));
}

void postMessage(const PostRequest& request) {
  // A text given in memory only waits in the session after post(); finish() is what writes it to
  // the base.
  PostingSession session;
  session.post(request);
  session.finish();
}

std::string postArgumentText(const std::string& board, const std::string& filePath, const std::string& toName,
                             const std::string& fromName, const std::string& subject, const std::string& options) {
  // Board, path and options go in unchanged, so a blank in the path would shift every word after
  // it; such a path has to travel in a PostRequest.
  return board + " " + filePath + " " + argumentWord(toName) + " " + argumentWord(fromName) + " " +
         argumentWord(subject) + " " + options;
}

}  // namespace kt
