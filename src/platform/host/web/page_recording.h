#pragma once
// The recording of the run so far, as the page's "Save replay" and "Copy replay link" give it.
// Pure, so that it is tested natively.

#include <cstdint>
#include <string>

namespace host {

// Writes to `path` the --record file at `recordPath` with a last wait from the refresh of the
// last press up to `refreshNow`, so that a replay of it reaches the point where it was taken.
// False without a recording (`recordPath` empty).
bool writeRecording(const std::string& recordPath, const std::string& path,
                    std::int64_t lastPressRefresh, std::int64_t refreshNow);

}  // namespace host
