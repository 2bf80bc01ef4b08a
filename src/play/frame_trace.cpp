#include "play/frame_trace.h"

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
  failed_ = std::fprintf(file_, "%s\n", header()) < 0;
  return true;
}

void FrameTrace::writeFrame(int game, int frame, int key, const PlayState& p,
                            const scenery::SceneryState& s) {
  if (file_ == nullptr) return;
  const int written = std::fprintf(file_,
               "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n",
               game, frame, key, p.rider.riderX, p.rider.riderHeight, p.rider.jumpSpeed,
               p.rider.riderSpeed, p.object.objectActive, p.object.objectKind, p.object.objectX,
               p.score, p.health, p.shot.shotActive, p.shot.shotX, p.shot.shotHeight,
               s.sky.sunState, s.sky.sunHeight, s.sky.sunTimer, s.sky.moonState, s.sky.moonHeight,
               s.sky.moonTimer, s.clouds.cloudCount, s.clouds.cloudRun, s.hills.hillOffset,
               s.stars.starsOn, s.stars.starCount, s.stars.starTimer);
  if (written < 0) failed_ = true;
}

void FrameTrace::close() {
  if (file_ != nullptr) {
    // The buffered end of the file reaches the system here, so a full disk often shows only now.
    const bool writeFailed = std::ferror(file_) != 0;
    if (std::fclose(file_) != 0 || writeFailed) failed_ = true;
    file_ = nullptr;
  }
}

}  // namespace play
