#pragma once
// Where a failure was raised, for the address in its report. The standard type where the C++
// library has it; otherwise (the web build's library) a stand-in with the two members the program
// uses, filled by the compiler's builtins, which like the standard one take the caller's place
// when used as a default argument.

#if __has_include(<source_location>)
#include <source_location>
#endif

namespace pc {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) noexcept {
    SourceLocation where;
    where.file_ = file;
    where.line_ = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  unsigned line_ = 0;
};
#endif

}  // namespace pc
