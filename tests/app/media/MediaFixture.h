#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

#include "app/media/VornMusicCellUI.h"
#include "app/media/VornMusicManager.h"
#include "app/media/VornTutorialManager.h"
#include "tests/support/SceneFixture.h"

namespace app::testing {

// The main menu against the in-process backend with its quick media: four one-second tunes and
// three small tutorial videos, made by the real encoders. Restart() tears every scene and manager
// down and starts again over the same data folder and settings.
class MediaTest : public SceneTest {
 protected:
  static void SetUpTestSuite();

  MediaTest();

  void StartMenu();
  void Restart();
  void OpenMusicBar();
  // The row of the music bar that shows track `id`, and a control in it by name.
  VornMusicCellUI* Row(int id) const;
  QQuickItem* InRow(int id, const char* control) const;
  // Whether the row shows its stop button (and so hides play).
  bool ShowsStop(int id) const;
  QString ToastText() const { return TextOf(QStringLiteral("toastContent")); }

  VornMusicManager* Music() const { return VornMusicManager::Instance(); }
  VornTutorialManager* Tutorials() const { return VornTutorialManager::Instance(); }
};

}  // namespace app::testing
