#pragma once
// Thrown to end the program (after a start-up failure or by the error trap);
// main() catches it and returns its status. Tests catch it in-process.
namespace kt {
struct ProgramExit {
  int status;
};
}  // namespace kt
