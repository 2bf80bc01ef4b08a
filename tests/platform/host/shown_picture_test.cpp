// The window and the page hand a picture to their display only when it changed: the visible
// page or the palette, and not the page being drawn on.
#include "platform/host/shown_picture.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace {

TEST(ShownPicture, NothingIsShownBeforeTheGraphicsMode) {
  testing_support::StopOnFailure failure;
  pc::Pc pc{nullptr, failure};
  host::ShownPicture shown;
  EXPECT_FALSE(shown.takeIfChanged(&pc.screen));
  EXPECT_FALSE(shown.takeIfChanged(nullptr)) << "no program attached";
  EXPECT_FALSE(shown.any());
}

TEST(ShownPicture, APictureIsTakenWhenItsPageOrPaletteChanged) {
  testing_support::TestPc t;  // drawing on page 0, showing page 1
  pc::Screen& screen = t.pc.screen;
  host::ShownPicture shown;
  EXPECT_TRUE(shown.takeIfChanged(&screen)) << "the first picture";
  EXPECT_TRUE(shown.any());
  EXPECT_FALSE(shown.takeIfChanged(&screen)) << "nothing changed";

  screen.fillBox(0, 0, 10, 10, 4);
  EXPECT_FALSE(shown.takeIfChanged(&screen)) << "drawn on the page not shown";

  screen.copyPage(0, 1);
  EXPECT_TRUE(shown.takeIfChanged(&screen)) << "the shown page changed";
  EXPECT_EQ(shown.page(), screen.visiblePage());
  EXPECT_EQ(shown.page()[0], 4);

  screen.setColours(std::nullopt, 1);
  EXPECT_TRUE(shown.takeIfChanged(&screen)) << "the palette changed";
  EXPECT_EQ(shown.palette(), screen.palette());

  screen.setScreen(std::nullopt, 0, 0);
  EXPECT_FALSE(shown.takeIfChanged(&screen)) << "another page with the same pixels";
  screen.fillBox(0, 0, 0, 0, 7);
  EXPECT_TRUE(shown.takeIfChanged(&screen)) << "drawn on the page shown";
  EXPECT_FALSE(shown.takeIfChanged(nullptr)) << "the program gone";
  EXPECT_EQ(shown.page()[0], 7) << "the last picture is kept";
}

}  // namespace
