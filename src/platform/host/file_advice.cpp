/*
 * Turns a failed read or save of a settings file into one line of advice: what is wrong, then what
 * the player can do about it. desktopFileFacts gathers the facts from the disk and adviceFor words
 * them, touching no files itself, so facts filled in elsewhere, such as for the page, get the same
 * wording. The facts carry the origin and the path of a default copy, and these two choose the way
 * to restore.
 */
#include "platform/host/file_advice.h"

#include "platform/host/backend.h"

#include "platform/system/files.h"

namespace host {

namespace {

// Both slashes and a drive letter count on every platform: D:\games\bike.ini is whole,
// data/bike.ini is not.
bool whole(std::string_view path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
         (path.size() > 1 && path[1] == ':');
}

std::string joined(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path = folder;
  if (path.back() != '/' && path.back() != '\\') path += sys::pathSeparator;
  return path += name;
}

// The folder above `folder`, or `folder` itself at the top.
std::string parentOf(const std::string& folder) {
  const std::size_t slash = folder.find_last_of("/\\");
  if (slash == std::string::npos || slash == 0) return folder.substr(0, 1);
  return folder.substr(0, slash);
}

// Tests by opening for reading, so a default that is there but cannot be read is not offered for
// copying.
bool exists(const std::string& path) {
  sys::InputFile file(path);
  return file.isOpen();
}

std::string whatIsWrong(const FileFacts& facts) {
  if (facts.use == pc::FileUse::Saving) {
    switch (facts.code) {
      case pc::ErrorCode::PermissionDenied:
        return "could not be saved: writing there is not allowed";
      case pc::ErrorCode::DiskFull: return "could not be saved: the disk is full";
      default:
        return facts.isFolder ? "could not be saved: a folder stands in its place"
                              : "could not be saved";
    }
  }
  switch (facts.code) {
    case pc::ErrorCode::FileNotFound: return "is missing";
    case pc::ErrorCode::InputPastEndOfFile: return "holds no settings (it is empty)";
    case pc::ErrorCode::PathFileAccessError:
      return facts.isFolder ? "is a folder, not a file" : "cannot be read";
    default: return "cannot be read";
  }
}

// Each returned text starts with a space, because adviceFor appends it straight after a full stop.
std::string howToRestore(const FileFacts& facts) {
  if (facts.use == pc::FileUse::Saving) {
    return " The file there was left as it was; the settings just chosen were not kept.";
  }
  if (facts.origin == Origin::Page) {
    return " \"Restore the default settings\" puts the game's default settings back in their "
           "place.";
  }
  // With a folder in the way the sentence opens with "Move", so "copy" is capitalised only when it
  // comes first.
  const std::string gone = facts.isFolder ? "Move that folder away, then " : "";
  const std::string copy = gone.empty() ? "Copy " : "copy ";
  // With no default copy found there is no path to name, so the text says where the default comes
  // from instead.
  if (facts.defaultCopy.empty()) {
    return " " + gone + copy + "the default bike.ini that comes with the game (" +
           (facts.origin == Origin::Zip ? "in its zip" : "data/bike.ini in its source") +
           ") into " + facts.folder + ", or start the game in the folder that holds its bike.ini.";
  }
  std::string line =
      " " + gone + copy + "the default settings, " + facts.defaultCopy + ", into " + facts.folder;
  if (facts.origin == Origin::Installed) {
    return line + ", or remove the file and start the game with zoomrath-launch, which puts a " +
           "fresh copy of them in its own folder.";
  }
  return line + ", or start the game in the folder that holds its bike.ini.";
}

}  // namespace

std::string adviceFor(const FileFacts& facts) {
  const std::string what =
      facts.origin == Origin::Page ? "The settings this browser keeps, " : "The settings file ";
  // On the page the path is an aside between two commas; on the desktop it follows "The settings
  // file" directly.
  return what + facts.path + (facts.origin == Origin::Page ? "," : "") + " " + whatIsWrong(facts) +
         "." + howToRestore(facts);
}

FileFacts desktopFileFacts(pc::ErrorCode code, pc::FileUse use, std::string_view fileName) {
  FileFacts facts;
  facts.code = code;
  facts.use = use;
  const std::string here = sys::currentFolder();
  facts.path = whole(fileName) ? std::string(fileName) : joined(here, fileName);
  const std::size_t slash = facts.path.find_last_of("/\\");
  // A slash at position 0 is kept, so /bike.ini gives the folder / and not an empty name.
  facts.folder = slash == std::string::npos ? here : facts.path.substr(0, slash == 0 ? 1 : slash);
  {
    sys::InputFile file(facts.path);
    facts.isFolder = !file.isOpen() && file.folder();
  }
  const std::string program = sys::programFolder();
  // Without the program's folder no default can be looked for; the origin keeps its initial value
  // and defaultCopy stays empty.
  if (program.empty()) return facts;
  const std::string name = "bike.ini";
  // A package puts the default in its data folder, the zip beside the program, a build of the
  // source tree in the tree's data folder above the build folder.
  const std::string above = parentOf(program);
  // For a program in /usr/bin this is /usr/share/zoomrath/bike.ini.
  const std::string installed = joined(joined(joined(above, "share"), "zoomrath"), name);
  const std::string beside = joined(program, name);
  const std::string source = joined(joined(above, "data"), name);
  // The first default that opens wins. The one beside the program is passed over when it is the
  // failing file itself: an empty bike.ini still opens, and copying it onto itself would restore
  // nothing.
  if (exists(installed)) {
    facts.origin = Origin::Installed;
    facts.defaultCopy = installed;
  } else if (!sys::sameFile(beside, facts.path) && exists(beside)) {
    facts.origin = Origin::Zip;
    facts.defaultCopy = beside;
  } else if (exists(source)) {
    facts.origin = Origin::Build;
    facts.defaultCopy = source;
  } else if (sys::pathSeparator == '\\') {
    facts.origin = Origin::Zip;  // the only way players get the game on Windows
  }
  return facts;
}

std::string Backend::fileAdvice(pc::ErrorCode code, pc::FileUse use,
                                std::string_view fileName) const {
  return adviceFor(desktopFileFacts(code, use, fileName));
}

}  // namespace host
