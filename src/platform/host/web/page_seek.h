#pragma once
// A replay's seek: the refreshes up to a chosen one run unseen, at the program's full speed (no
// picture drawn, no tick waited for), and the chosen one is shown as any refresh of the replay
// is. Only the host's pacing and picture are skipped: the program runs the same frames, so a
// sought replay gives the same trace. Going back is the page's business (it plays the replay
// again from its start, seeking). Pure, apart from the browser, so that it is tested natively.

#include <cstdint>
#include <optional>

namespace host {

class PageSeek {
 public:
  // Seeks to refresh `target`; one at or before `now` (the refresh reached) is shown at once.
  void seek(std::int64_t target) { target_ = target; }
  bool seeking() const { return target_.has_value(); }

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
};

}  // namespace host
