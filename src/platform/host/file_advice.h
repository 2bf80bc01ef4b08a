#pragma once
// The host's own line beneath a fatal report that concerns one file (the settings file): which
// file it is, whole, what is wrong with it, and how to restore it on this system. The report
// itself stays the game's, word for word; this line is what a player who started the program
// from another folder needs to mend it.

#include <string>
#include <string_view>

#include "platform/pc/failure.h"

namespace host {

// Where the game came from, which decides where its default settings lie.
enum class Origin {
  Installed,  // a package: zoomrath-launch copies the default into the player's folder
  Zip,        // the Windows zip: the default lies beside zoomrath.exe
  Build,      // a build of the source tree: the default is data/bike.ini there
  Page,       // the web page: the browser keeps the file, the page restores it
};

struct FileFacts {
  pc::ErrorCode code = pc::ErrorCode::FileNotFound;
  pc::FileUse use = pc::FileUse::Reading;
  std::string path;       // the file, whole
  std::string folder;     // the folder it lies in, whole
  bool isFolder = false;  // a folder stands where the file should be
  Origin origin = Origin::Build;
  std::string defaultCopy;  // a copy of the default that exists, whole; empty when none was found
};

// The line for `facts`, without a line end.
std::string adviceFor(const FileFacts& facts);

// The facts of this run for the file `fileName` (as the game opened it, relative to the current
// folder or whole), for a program on the desktop: where the program lies tells its origin.
FileFacts desktopFileFacts(pc::ErrorCode code, pc::FileUse use, std::string_view fileName);

}  // namespace host
