#pragma once
// Whether a record of MSGHDR.BBS holds a message header at all: bytes that
// were never one (a file padded with 0xFF, text written over the end) give
// length bytes longer than their fields and message numbers no message has.
// A repair derives index, addressee and counter records only from headers.
#include "bbsfiles/message_files.h"

namespace kt {

// Every PString's length within its field (time 5, date 8, names 35, subject
// 72), and a number below 65535 (which MSGIDX.BBS would read as its deleted mark).
bool holdsAMessageHeader(const MessageHeaderRecord& header);

}  // namespace kt
