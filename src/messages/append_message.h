#pragma once
// Appending one message to the message base: its text blocks, the index entry,
// the addressee entry, the header and the counters, in this order (a run of
// one MessageAppender). The caller holds the message base's lock.
#include <string>
#include <string_view>

namespace kt {

// The text cut into MSGTXT.BBS blocks: 255 bytes each, the last one shorter;
// an empty text gives no block.
std::string textBlocksFor(std::string_view text);

// board 1..200; names are cut to 35 characters and the subject to 72. A base
// whose five files are all missing is started with this message. A base out
// of step with its headers is brought in step first. Throws DosError before
// anything is appended when the base is incomplete, when the
// next message number would not fit its 16-bit fields, or when the blocks
// would lie beyond the 65,536 that a 16-bit start block can address. A
// failure before the header is written cuts the files back to their old
// lengths; the message is then not there.
void appendMessage(int board, const std::string& toName, const std::string& fromName, const std::string& subject,
                   bool isPrivate, std::string_view text);

}  // namespace kt
