#pragma once
// POST: publishes a text file as a message of one of the 200 boards. The
// command and every command that publishes its results (new-file
// announcements, lost-carrier notices, node list news) come in here directly,
// never through the command dispatcher, so no text of theirs is ever taken for
// a redirection.
#include <optional>
#include <string>

namespace kt {

// The six words of POST's argument text, as they are used.
struct PostRequest {
  std::string boardText;  // word 1, as typed; its numeric value is the board
  std::string filePath;   // word 2
  std::string toName;     // words 3 to 5 with every "_" turned into a blank
  std::string fromName;
  std::string subject;
  bool isPrivate = false;    // word 6 holds "/P"
  bool deleteAfter = false;  // word 6 holds "/D"
  // The text itself, handed over in memory by a command that would otherwise
  // write it to `filePath` only for POST to read it back (and delete it): it
  // is posted as that file would be. A text POST refuses as too big is
  // written to `filePath`, where the file would have stayed.
  std::optional<std::string> text;
};

// Words: board, file, addressee, sender, subject ("_" for a blank), options.
PostRequest parsePostArguments(const std::string& argumentText);

// The whole of POST for an argument text in command-line form: heading, help
// for an empty text or one holding "?", the checks, the message.
void postMessage(const std::string& argumentText);

// The same for a request already in words (a path holding blanks can travel
// here). Heading, checks and message as for the argument text.
void postMessage(const PostRequest& request);

// True when POST takes `boardText` for a board (1 to 200); otherwise writes
// POST's refusal "Invalid board number.". A command that publishes its
// results asks first, before it changes anything that assumes the message
// will be posted.
bool boardAccepted(const std::string& boardText);

// The argument text that publishing commands hand to POST: board, file path,
// addressee, sender and subject, blanks inside the names and the subject
// replaced by "_", then " " and the options ("/D/P": private, file deleted).
// An empty name or subject is given as "_" (one blank): left out, it would
// shift the options into the subject.
std::string postArgumentText(const std::string& board, const std::string& filePath, const std::string& toName,
                             const std::string& fromName, const std::string& subject,
                             const std::string& options = "/D/P");

}  // namespace kt
