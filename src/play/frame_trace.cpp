/*
 * Writes the game's state as CSV, one line per call, through a stream whose buffer this object
 * owns. A trace runs from open, which writes the header, through writeFrame to close, which the
 * destructor also calls. Write errors do not interrupt the caller; they gather in failed_, which
 * is complete only after close.
 */
#include "play/frame_trace.h"

#include <charconv>
#include <initializer_list>

#include "play/play_state.h"
#include "scenery/scenery_state.h"

namespace play {

const char* FrameTrace::header() {
  return "game,frame,key,riderX,riderHeight,jumpSpeed,riderSpeed,objectActive,objectKind,objectX,"
         "score,health,shotActive,shotX,shotHeight,sunState,sunHeight,sunTimer,moonState,"
         "moonHeight,moonTimer,cloudCount,cloudRun,hillOffset,starsOn,starCount,starTimer";
}

bool FrameTrace::open(const std::string& path) {
  // Ends a trace that is still open, so its stream is not leaked and its buffer is not resized
  // while in use.
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  // Lines reach the disk in pieces of bufferBytes. A stream may keep a buffer of another size
  // instead; the file's bytes are the same, only written in other pieces.
  buffer_.resize(bufferBytes);
  // Must come before the first write, since setvbuf is only valid on a stream that has not been
  // used yet.
  std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
  const char* text = header();
  // Assigned rather than added to, so an earlier trace's failure is forgotten. A header that
  // cannot be written still lets open return true and shows only in failed().
  failed_ = std::fputs(text, file_) < 0 || std::fputc('\n', file_) < 0;
  return true;
}

void FrameTrace::writeFrame(int game, int frame, int key, const PlayState& p,
                            const scenery::SceneryState& s) {
  if (file_ == nullptr) return;
  char line[longestLine];
  char* out = line;
  // The order must match the names in header(); a new column needs a name there, a value here and
  // a larger count in longestLine.
  const std::initializer_list<int> values = {game,
                                             frame,
                                             key,
                                             p.rider.riderX,
                                             p.rider.riderHeight,
                                             p.rider.jumpSpeed,
                                             p.rider.riderSpeed,
                                             p.object.objectActive,
                                             p.object.objectKind,
                                             p.object.objectX,
                                             p.score,
                                             p.health,
                                             p.shot.shotActive,
                                             p.shot.shotX,
                                             p.shot.shotHeight,
                                             s.sky.sunState,
                                             s.sky.sunHeight,
                                             s.sky.sunTimer,
                                             s.sky.moonState,
                                             s.sky.moonHeight,
                                             s.sky.moonTimer,
                                             s.clouds.cloudCount,
                                             s.clouds.cloudRun,
                                             s.hills.hillOffset,
                                             s.stars.starsOn,
                                             s.stars.starCount,
                                             s.stars.starTimer};
  for (const int value : values) {
    // to_chars writes no terminator and returns the end of the digits, where the separator goes.
    // Its error code is not looked at, because longestLine leaves room for every value.
    out = std::to_chars(out, line + longestLine, value).ptr;
    *out++ = ',';
  }
  // Turns the last separator into the line end: "1,7,-1," becomes "1,7,-1" and a newline.
  out[-1] = '\n';
  const auto size = static_cast<std::size_t>(out - line);
  if (std::fwrite(line, 1, size, file_) != size) failed_ = true;
}

void FrameTrace::close() {
  if (file_ != nullptr) {
    // The buffered end of the file reaches the system here, so a full disk often shows only now.
    const bool writeFailed = std::ferror(file_) != 0;
    // fclose stands first in the condition so that it runs even when an earlier write has failed.
    if (std::fclose(file_) != 0 || writeFailed) failed_ = true;
    file_ = nullptr;
    // Released only after fclose, which still writes out of this buffer.
    buffer_ = {};
  }
}

}  // namespace play
