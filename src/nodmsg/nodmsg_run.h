#pragma once
// The whole run of nodmsg: sends the caller's message to every other node in
// use. Returns the exit status: 0 when the run ends normally, 1 when it
// ends on a missing file or directory or an error.
namespace kt {

inline constexpr const char* kNodmsgVersionText = "v1.00\xE1";

int runNodmsg();

}  // namespace kt
