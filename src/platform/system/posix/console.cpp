// The real computer's console and clock on a POSIX system: the terminal, the key wait, broken
// pipes, the local time, and the pictures folder (the current one: the launcher names the
// player's on the command line).
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <thread>

#include "platform/system/files.h"

namespace sys {

// The web builds have no terminal to wait on: under Emscripten the standard streams say they are
// terminals whatever they are, and the page has no keyboard for them.
bool consoleIsTerminal() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
#endif
}

void waitForConsoleKey() {
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  char key = 0;
  [[maybe_unused]] const auto n = ::read(STDIN_FILENO, &key, 1);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void attachParentConsole() {}

void reportBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

std::string defaultPicturesFolder() {
  return {};
}

std::tm localTime(std::time_t t) {
  std::tm local{};
  ::localtime_r(&t, &local);
  return local;
}

}  // namespace sys
