// Every text and control colour of the theme against each background it is used on reads at
// 4.5:1 or better.
#include <gtest/gtest.h>

#include "engine/ui/Theme.h"
#include "tests/support/Contrast.h"

using app::testing::Contrast;
using app::testing::Over;

TEST(ThemeContrastTest, TextAndControlsReadAgainstTheirBackgrounds) {
  const engine::ui::Theme theme;
  // The toast row first lays the toast's background over the page with Over, so its text is
  // measured against the resulting colour. The other rows compare two theme colours directly.
  const struct {
    // Names the pair in the failure message.
    const char* what;
    QColor front, back;
  } pairs[] = {
      {"text on the background", theme.Text(), theme.Background()},
      {"text on a card", theme.Text(), theme.Surface()},
      {"muted text on the background", theme.TextMuted(), theme.Background()},
      {"muted text on a card", theme.TextMuted(), theme.Surface()},
      {"accent text on the background", theme.Accent(), theme.Background()},
      {"accent text on a card", theme.Accent(), theme.Surface()},
      {"a chosen tool on its highlight", theme.Accent(), theme.AccentSoft()},
      {"text on a pressed button", theme.Text(), theme.AccentSoft()},
      {"a primary button's label", theme.OnAccent(), theme.Accent()},
      {"a pressed primary button's label", theme.OnAccent(), theme.AccentPressed()},
      {"an error", theme.Danger(), theme.Surface()},
      {"a toast", theme.Surface(), Over(theme.ToastBackground(), theme.Background())},
  };
  // Not fatal, so one run reports each pair that falls short. Contrast is a ratio, with 4.5 itself
  // still passing.
  for (const auto& p : pairs) EXPECT_GE(Contrast(p.front, p.back), 4.5) << p.what;
}
