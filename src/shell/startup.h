#pragma once
// The run of the program from its start to its end.

namespace shell {

struct Program;

// Start-up, the main menu until Quit, and the end; returns the exit status.
int runProgram(Program& program);

}  // namespace shell
