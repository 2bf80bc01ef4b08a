/*
 * Copies the recording through memory and appends the refreshes since the last press as a closing
 * wait.
 */
#include "platform/host/web/page_recording.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace host {

bool writeRecording(const std::string& recordPath, const std::string& path,
                    std::int64_t lastPressRefresh, std::int64_t refreshNow) {
  if (recordPath.empty()) return false;
  // The recorder's file may still hold lines in its buffer.
  std::fflush(nullptr);
  std::ifstream in(recordPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A last press at refresh 120 and a call at 200 append "wait 80"; equal counts append nothing.
  if (refreshNow > lastPressRefresh) text << "wait " << refreshNow - lastPressRefresh << "\n";
  std::ofstream(path, std::ios::binary) << text.str();
  return true;
}

}  // namespace host
