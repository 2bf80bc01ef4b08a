// The recording the page offers: the --record file so far, with a last wait up to the refresh at
// which it was taken, so that its replay reaches that point.
#include "platform/host/web/page_recording.h"

#include <gtest/gtest.h>

#include "support/in_folder.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

constexpr const char* recorded = "seed 7\nkey Enter\nwait 12\nkey Up\n";

TEST(PageRecording, ALastWaitReachesTheRefreshItWasTakenAt) {
  const testing_support::InFolder folder("page-recording");
  writeFile("record.txt", recorded);
  EXPECT_TRUE(host::writeRecording("record.txt", "offered.txt", 40, 75));
  EXPECT_EQ(readFile("offered.txt"), std::string(recorded) + "wait 35\n");
  EXPECT_EQ(readFile("record.txt"), recorded) << "the recording itself goes on unchanged";
}

TEST(PageRecording, TakenAtTheLastPressItNeedsNoWait) {
  const testing_support::InFolder folder("page-recording-at-press");
  writeFile("record.txt", recorded);
  EXPECT_TRUE(host::writeRecording("record.txt", "offered.txt", 40, 40));
  EXPECT_EQ(readFile("offered.txt"), recorded);
}

TEST(PageRecording, WithoutARecordingThereIsNothingToOffer) {
  const testing_support::InFolder folder("page-recording-none");
  EXPECT_FALSE(host::writeRecording("", "offered.txt", 0, 10));
  EXPECT_FALSE(std::filesystem::exists("offered.txt"));
}

}  // namespace
