// A replay's seek: which refreshes run unseen, which one is shown, and when the page is given a
// moment during a long seek.
#include "platform/host/web/page_seek.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using host::PageSeek;

// The refreshes from `from` to `to` as a replay meets them: those run unseen and those shown
// by the seek's arrival.
struct Walk {
  std::vector<std::int64_t> unseen;
  std::vector<std::int64_t> arrivals;
};

Walk walk(PageSeek& seek, std::int64_t from, std::int64_t to) {
  Walk result;
  for (std::int64_t refresh = from; refresh <= to; ++refresh) {
    if (seek.unseen(refresh)) {
      result.unseen.push_back(refresh);
    } else if (seek.takeArrival()) {
      result.arrivals.push_back(refresh);
    }
  }
  return result;
}

TEST(PageSeek, TheRefreshesBeforeTheTargetRunUnseenAndTheTargetIsShownOnce) {
  PageSeek seek;
  EXPECT_TRUE(walk(seek, 1, 5).unseen.empty()) << "no seek: every refresh is the pace's";
  seek.seek(10);
  EXPECT_TRUE(seek.seeking());
  const Walk w = walk(seek, 6, 20);
  EXPECT_EQ(w.unseen, (std::vector<std::int64_t>{6, 7, 8, 9}));
  EXPECT_EQ(w.arrivals, (std::vector<std::int64_t>{10}));
  EXPECT_FALSE(seek.seeking());
}

TEST(PageSeek, ATargetAlreadyReachedIsShownAtOnce) {
  PageSeek seek;
  seek.seek(3);
  const Walk w = walk(seek, 7, 9);
  EXPECT_TRUE(w.unseen.empty());
  EXPECT_EQ(w.arrivals, (std::vector<std::int64_t>{7}));
}

TEST(PageSeek, ASeekAskedDuringASeekTakesTheNewTarget) {
  PageSeek seek;
  seek.seek(100);
  walk(seek, 1, 10);
  seek.seek(20);
  const Walk w = walk(seek, 11, 30);
  EXPECT_EQ(w.unseen.size(), 9u);
  EXPECT_EQ(w.arrivals, (std::vector<std::int64_t>{20}));
}

TEST(PageSeek, TheProgramGivesThePageAMomentEveryHundredMilliseconds) {
  PageSeek seek;
  seek.seek(1000);
  EXPECT_FALSE(seek.yieldDue(5000.0)) << "the first unseen refresh starts the count";
  EXPECT_FALSE(seek.yieldDue(5099.0));
  EXPECT_TRUE(seek.yieldDue(5100.0));
  EXPECT_FALSE(seek.yieldDue(5150.0));
  EXPECT_TRUE(seek.yieldDue(5200.5));
  walk(seek, 1, 1000);
  seek.seek(2000);
  EXPECT_FALSE(seek.yieldDue(9000.0)) << "a new seek counts from its own first refresh";
}

TEST(PageSeek, PicturesAreLeftUndrawnUpToTwoRefreshesBeforeTheTarget) {
  PageSeek seek;
  EXPECT_FALSE(seek.drawingUnseen(1)) << "no seek: every picture is drawn";
  seek.seek(10);
  std::vector<std::int64_t> undrawn;
  for (std::int64_t refresh = 1; refresh <= 12; ++refresh) {
    if (seek.drawingUnseen(refresh)) undrawn.push_back(refresh);
  }
  // After the retrace of refresh 8 the pictures of refreshes 9 and 10 are drawn.
  EXPECT_EQ(undrawn, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
  walk(seek, 1, 10);
  EXPECT_FALSE(seek.drawingUnseen(3)) << "the seek is over";
}

TEST(PageSeek, ASecondTryDrawsEveryPicture) {
  PageSeek seek;
  seek.drawEveryPicture();
  seek.seek(1000);
  EXPECT_TRUE(seek.unseen(1)) << "still unseen and unpaced";
  EXPECT_FALSE(seek.drawingUnseen(1));
}

}  // namespace
