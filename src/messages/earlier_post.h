#pragma once
// For a command that must post a message exactly once across a stop and a
// rerun (ANNOUNCE): it notes, in its own durable record, where the next
// post's header will stand, posts, and on a rerun asks whether the base holds
// that post from there on before it posts again. The caller holds the base's
// lock (PostingSession::lockBase) from the look to the post.
#include <cstdint>
#include <string_view>

#include "messages/post_message.h"

namespace kt {

// The base brought in step (as before an append), then its number of headers:
// where the header of the next post will stand, or later when a node posts
// meanwhile. 0 without a base.
std::int64_t headerCountBeforePost();

// Whether a header at `fromHeader` or after it, deleted since or not, is the
// message POST makes of `request` with the text `text` (board, addressee,
// sender, subject, privacy and text as POST stores them, the text behind its
// control line). The base is brought in step first, so that a header a power
// failure tore is not taken for the post.
bool baseHoldsPost(std::int64_t fromHeader, const PostRequest& request, std::string_view text);

}  // namespace kt
