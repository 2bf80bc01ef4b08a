#pragma once
// The errors an operation cannot honour. There is no recovery: whoever meets one hands it to a
// Failure, which ends the program (see shell/fatal_stop.h).

#include <cstdlib>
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

enum class FileUse { Reading, Saving };

class Failure {
 public:
  virtual ~Failure() = default;
  // Never returns. `where` names the failing place for the address line of the report.
  [[noreturn]] virtual void fail(ErrorCode code,
                                 SourceLocation where = SourceLocation::current()) = 0;
  // The same end, for an error in reading or saving one file, named as it was opened (relative
  // to the current folder or whole): the report stays word for word `fail`'s, and whoever shows
  // it may say beneath it what the file is and how to restore it.
  [[noreturn]] void failReading(ErrorCode code, std::string_view fileName,
                                SourceLocation where = SourceLocation::current()) {
    failOn(code, FileUse::Reading, fileName, where);
    std::abort();  // failOn never returns
  }
  [[noreturn]] void failSaving(ErrorCode code, std::string_view fileName,
                               SourceLocation where = SourceLocation::current()) {
    failOn(code, FileUse::Saving, fileName, where);
    std::abort();  // failOn never returns
  }

 protected:
  [[noreturn]] virtual void failOn(ErrorCode code, FileUse use, std::string_view fileName,
                                   SourceLocation where) {
    static_cast<void>(use);
    static_cast<void>(fileName);
    fail(code, where);
    std::abort();  // fail never returns
  }
};

}  // namespace pc
