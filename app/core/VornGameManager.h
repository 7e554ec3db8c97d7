#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "app/core/CatalogueRecords.h"
#include "app/core/ChallengeRecords.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/gfx/Texture.h"

namespace app {

enum class GameMode { challenge = 0, normal = 1 };
enum class WallShowingMode { challenge = 0, gallery = 1, similar = 2, featured = 3, local = 4 };

// The registry of what the user has selected, written by the screen the user acts on and read
// by the screen that follows, across scene loads. Fields are overwritten one by one, never
// cleared as a whole. The gallery and saved-artwork selections join it with their records.
class VornGameManager : public PLUMVALE_PERSISTENT_SINGLETON(VornGameManager) {
  Q_OBJECT
  QML_ELEMENT
  // Phones show the app full screen; the desktop window keeps its phone shape unless asked.
  Q_PROPERTY(bool fullScreen MEMBER fullScreen)

 public:
  using PersistentSingleton::PersistentSingleton;

  Challenge currentlySelectedChallenge;
  ChallengePicture currentlySelectedChallengePicture;
  CategoriesIdResponse::Image currentlySelectedNormalPicture;
  QString currentlySelectedPictureGalleryPictureID;
  engine::Texture currentlyClickedWallImageTexture;
  QString currentlySelectedWallUser;
  WallShowingMode wallShowingMode = WallShowingMode::challenge;
  GameMode currentGameMode = GameMode::normal;

 protected:
  void Start() override;

 private:
  bool fullScreen = false;
};

}  // namespace app
