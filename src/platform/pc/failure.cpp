/*
 * Maps each error code to a string literal, so the returned view stays valid for the whole run.
 */
#include "platform/pc/failure.h"

namespace pc {

std::string_view messageOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::IllegalFunctionCall: return "Illegal function call";
    case ErrorCode::FileNotFound: return "File not found";
    case ErrorCode::InputPastEndOfFile: return "Input past end of file";
    case ErrorCode::PathFileAccessError: return "Path/File access error";
    case ErrorCode::PermissionDenied: return "Permission denied";
    case ErrorCode::DiskFull: return "Disk full";
  }
  // Reached only by a value cast from outside the enumerators.
  return "Unknown error";
}

}  // namespace pc
