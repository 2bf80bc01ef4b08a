#pragma once
// The errors an operation cannot honour. There is no recovery: whoever meets one hands it to a
// Failure, which ends the program (see shell/fatal_stop.h).

#include <string_view>
#include "platform/pc/source_location.h"

namespace pc {

enum class ErrorCode {
  IllegalFunctionCall,
  FileNotFound,
  InputPastEndOfFile,
  PathFileAccessError,
  PermissionDenied,
  DiskFull,
};

// The message text written to the console for each error.
std::string_view messageOf(ErrorCode code);

class Failure {
 public:
  virtual ~Failure() = default;
  // Never returns. `where` names the failing place for the address line of the report.
  [[noreturn]] virtual void fail(ErrorCode code,
                                 SourceLocation where = SourceLocation::current()) = 0;
};

}  // namespace pc
