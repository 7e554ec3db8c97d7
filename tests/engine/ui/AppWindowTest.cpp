#include <gtest/gtest.h>

#include <QQuickItem>

#include "engine/ui/AppWindow.h"
#include "engine/ui/Screen.h"

using engine::ui::AppWindow;
using engine::ui::Screen;

TEST(AppWindowTest, ParsesScreenOptions) {
  const struct {
    QStringList args;
    int height;
    bool fullScreen;
    bool error;
  } cases[] = {
      {{"plumvale"}, 0, false, false},
      {{"plumvale", "--screen-height", "1280"}, 1280, false, false},
      {{"plumvale", "--screen-height=800", "--full-screen"}, 800, true, false},
      {{"plumvale", "--screen-height", "tall"}, 0, false, true},
      {{"plumvale", "--screen-height"}, 0, false, true},
      {{"plumvale", "--screen-height", "5"}, 0, false, true},
  };
  for (const auto& c : cases) {
    const auto options = AppWindow::ParseArguments(c.args);
    EXPECT_EQ(options.screenHeight.value_or(0), c.height) << c.args.join(' ').toStdString();
    EXPECT_EQ(options.fullScreen, c.fullScreen);
    EXPECT_EQ(!options.error.isEmpty(), c.error);
  }
}

TEST(AppWindowTest, PhoneShapedByDefaultAndSizedByScreenHeight) {
  {
    AppWindow window;
    EXPECT_EQ(window.size(), QSize(540, 960));
    EXPECT_EQ(Screen::Height(), int(960 * window.devicePixelRatio()));
    EXPECT_EQ(window.Root()->size(), QSizeF(540, 960));
  }
  AppWindow::Options options;
  options.screenHeight = 1280;
  AppWindow tall(options);
  EXPECT_EQ(Screen::Height(), 1280);
  EXPECT_EQ(Screen::Width(), 720);
  tall.show();
  Screen::SetFullScreen(true);
  EXPECT_TRUE(Screen::IsFullScreen());
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::IsFullScreen());
}
