// The host's line beneath a report on the settings file: the file whole, what is wrong with it,
// and where the default that restores it lies for each way the game reaches a player.
#include "platform/host/file_advice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using host::FileFacts;
using host::Origin;

// Fixes the path and its folder, so that the table below can spell out the expected sentences in
// full. A case gives only what it varies; the defaults stand for a failed read of something that
// is not a folder.
FileFacts facts(pc::ErrorCode code, Origin origin, std::string defaultCopy,
                pc::FileUse use = pc::FileUse::Reading, bool isFolder = false) {
  FileFacts f;
  f.code = code;
  f.use = use;
  f.path = "/home/p/games/bike.ini";
  f.folder = "/home/p/games";
  f.isFolder = isFolder;
  f.origin = origin;
  f.defaultCopy = std::move(defaultCopy);
  return f;
}

TEST(FileAdvice, NamesTheFileWhatIsWrongAndWhereTheDefaultLies) {
  struct Case {
    const char* name;
    FileFacts facts;
    // Fragments that must all appear in the line, in whatever order; the wording between them is
    // free to change.
    std::vector<std::string> said;
    // Fragments that must not appear, which catches advice meant for another case. An empty list
    // forbids nothing.
    std::vector<std::string> unsaid;
  };
  // One error code can need different advice: PathFileAccessError is used for a folder in the
  // file's place, for a file that cannot be read and for a failed save, and isFolder and use tell
  // them apart. The full-disk case names a default copy and still forbids "Copy the default",
  // since the settings file was left as it was and needs no restoring.
  const Case cases[] = {
      {"a build's, missing",
       facts(pc::ErrorCode::FileNotFound, Origin::Build, "/src/zq/data/bike.ini"),
       {"The settings file /home/p/games/bike.ini is missing.",
        "Copy the default settings, /src/zq/data/bike.ini, into /home/p/games"},
       {"zoomrath-launch"}},
      {"a package's, empty",
       facts(pc::ErrorCode::InputPastEndOfFile, Origin::Installed, "/usr/share/zoomrath/bike.ini"),
       {"holds no settings (it is empty)", "/usr/share/zoomrath/bike.ini, into /home/p/games",
        "zoomrath-launch"},
       {}},
      {"the zip's, a folder in its place",
       facts(pc::ErrorCode::PathFileAccessError, Origin::Zip, "", pc::FileUse::Reading, true),
       {"is a folder, not a file", "Move that folder away", "in its zip"},
       {"cannot be read"}},
      {"unreadable, no default found",
       facts(pc::ErrorCode::PathFileAccessError, Origin::Build, ""),
       {"cannot be read", "data/bike.ini in its source"},
       {}},
      {"saving on a full disk",
       facts(pc::ErrorCode::DiskFull, Origin::Build, "/src/zq/data/bike.ini", pc::FileUse::Saving),
       {"could not be saved: the disk is full", "left as it was"},
       {"Copy the default"}},
      {"saving where the file may not be replaced",
       facts(pc::ErrorCode::PathFileAccessError, Origin::Build, "", pc::FileUse::Saving),
       {"could not be saved", "left as it was"},
       {"cannot be read"}},
      {"the page's, empty",
       facts(pc::ErrorCode::InputPastEndOfFile, Origin::Page, ""),
       {"The settings this browser keeps, /home/p/games/bike.ini, holds no settings",
        "\"Restore the default settings\""},
       {"Copy"}},
  };
  for (const Case& c : cases) {
    const std::string line = host::adviceFor(c.facts);
    for (const std::string& s : c.said) {
      // The case's name and the whole line go into the message, because the loop runs every case
      // in one test and a bare failure would not say which one broke.
      EXPECT_NE(line.find(s), std::string::npos) << c.name << ": no \"" << s << "\" in " << line;
    }
    for (const std::string& s : c.unsaid) {
      EXPECT_EQ(line.find(s), std::string::npos) << c.name << ": \"" << s << "\" in " << line;
    }
    // The advice is a single line beneath the report, so a line break is wrong in every case,
    // whatever its fragments.
    EXPECT_EQ(line.find('\n'), std::string::npos) << c.name << ": one line";
  }
}

}  // namespace
