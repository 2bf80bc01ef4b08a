#pragma once
// A replay's seek: the refreshes up to a chosen one run unseen, at the program's full speed (no
// picture drawn, no tick waited for), and the chosen one is shown as any refresh of the replay
// is. Only the host's pacing and pictures are skipped: the program runs the same frames, so a
// sought replay gives the same trace. The display leaves the pixels of all but the last
// `drawnAhead` refreshes before the one sought undrawn (pc::HostPort::drawingUnseen), which is
// most of a seek's cost; where the picture sought still lacks some (a screen drawn once, long
// before), the page plays the replay again from its start drawing every picture. Going back is
// the page's business too (it plays the replay again from its start, seeking). Pure, apart from
// the browser, so that it is tested natively.

#include <cstdint>
#include <optional>

namespace host {

class PageSeek {
 public:
  // Seeks to refresh `target`; one at or before `now` (the refresh reached) is shown at once.
  void seek(std::int64_t target) { target_ = target; }
  bool seeking() const { return target_.has_value(); }
  // From now on every picture of a seek is drawn: the page's second try at a picture sought.
  void drawEveryPicture() { drawEvery_ = true; }

  // Whether the pictures drawn after the retrace that made `refresh` refreshes can be left
  // undrawn: they come `drawnAhead` or more refreshes before the one sought.
  bool drawingUnseen(std::int64_t refresh) const {
    return target_ && !drawEvery_ && refresh + drawnAhead < *target_;
  }
  // Two, so that a frame's picture and the one before it are drawn whole, whichever page each
  // is drawn on.
  static constexpr std::int64_t drawnAhead = 2;

  // At every refresh of the replay, with the refreshes counted: true while it runs unseen. The
  // first at or past the target ends the seek and is shown, whatever the replay's pace.
  bool unseen(std::int64_t refresh);
  // Whether the seek has just ended, true once after it has: that refresh is shown.
  bool takeArrival();

  // While unseen refreshes run, the program gives the page a moment every `yieldEvery`
  // milliseconds of its clock, so that the page stays responsive through a long seek: true
  // when one is due at `now`.
  bool yieldDue(double now);
  static constexpr double yieldEvery = 100;

 private:
  std::optional<std::int64_t> target_;
  std::optional<double> lastYield_;
  bool arrived_ = false;
  bool drawEvery_ = false;
};

}  // namespace host
