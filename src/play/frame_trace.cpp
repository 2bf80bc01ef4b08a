#include "play/frame_trace.h"

#include <charconv>
#include <cstring>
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
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  // Should the stream keep a buffer of its own after all, it only copies the pieces once more.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  buffer_.resize(pieceBytes);
  used_ = std::strlen(header());
  std::memcpy(buffer_.data(), header(), used_);
  buffer_[used_++] = '\n';
  return true;
}

void FrameTrace::writeFrame(int game, int frame, int key, const PlayState& p,
                            const scenery::SceneryState& s) {
  if (file_ == nullptr) return;
  if (buffer_.size() - used_ < longestLine) writePiece();
  char* out = buffer_.data() + used_;
  char* const end = buffer_.data() + buffer_.size();
  const std::initializer_list<int> values = {
      game, frame, key, p.rider.riderX, p.rider.riderHeight, p.rider.jumpSpeed,
      p.rider.riderSpeed, p.object.objectActive, p.object.objectKind, p.object.objectX,
      p.score, p.health, p.shot.shotActive, p.shot.shotX, p.shot.shotHeight,
      s.sky.sunState, s.sky.sunHeight, s.sky.sunTimer, s.sky.moonState, s.sky.moonHeight,
      s.sky.moonTimer, s.clouds.cloudCount, s.clouds.cloudRun, s.hills.hillOffset,
      s.stars.starsOn, s.stars.starCount, s.stars.starTimer};
  for (const int value : values) {
    out = std::to_chars(out, end, value).ptr;
    *out++ = ',';
  }
  out[-1] = '\n';
  used_ = static_cast<std::size_t>(out - buffer_.data());
}

void FrameTrace::close() {
  if (file_ != nullptr) {
    // The last piece reaches the system here, so a short trace on a full disk fails only now.
    writePiece();
    const bool writeFailed = std::ferror(file_) != 0;
    if (std::fclose(file_) != 0 || writeFailed) failed_ = true;
    file_ = nullptr;
    buffer_ = {};
  }
}

void FrameTrace::writePiece() {
  if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_) failed_ = true;
  used_ = 0;
}

}  // namespace play
