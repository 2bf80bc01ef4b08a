#pragma once
// The one way out on an error the program cannot handle: the report on the console, a key wait
// when a player sits at a terminal, the display restored, exit status 1.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/failure.h"
#include "platform/pc/source_location.h"

namespace host {
class Backend;
}

namespace shell {

// The name in the report's "in module NAME": the field is 8 characters wide (a shorter name is
// padded with blanks), and this one fills it.
inline constexpr char moduleName[] = "ZOOMRATH";

// The address part of the report, "SSSS:OOOO", for a failing place given by its source file's
// name (with or without folders) and line.
std::string codeAddress(std::string_view fileName, std::uint_least32_t line);

// The report's lines for an error at a place: a line end, "<message> in module ZOOMRATH at
// address SSSS:OOOO", a line end. The address is fixed for each failing place of the program.
std::string fatalReport(pc::ErrorCode code, pc::SourceLocation where);

// Writes the report, shows it through `backend` when nobody reads the console, and ends the
// run through the back end with status 1. `outputClosed`: standard output was closed at the
// start, so the report goes to standard error too. `file`, when it has a name, is the file the
// error concerns: beneath the report comes the back end's line on that file.
struct FileInQuestion {
  pc::FileUse use = pc::FileUse::Reading;
  std::string_view name;
};
[[noreturn]] void fatalStop(host::Backend& backend, bool outputClosed, pc::ErrorCode code,
                            pc::SourceLocation where = pc::SourceLocation::current(),
                            FileInQuestion file = {});

}  // namespace shell
