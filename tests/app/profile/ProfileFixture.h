#pragma once

#include <QString>
#include <QStringList>

#include "app/artworks/VornImagesManager.h"
#include "app/profile/VornProfileManagerUI.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace app::testing {

// The main menu with My Work at hand: artworks saved through the real store, the tab opened by
// a tap, and the grid read as a person sees it.
class ProfileTest : public AccountsTest {
 protected:
  // Saves an artwork of catalogue picture `pictureId` whose colour layer is `colour` all over;
  // returns its id. Each save is a minute after the one before.
  QString SaveArtwork(int pictureId, QRgb colour);
  void OpenMyWork();
  // The ids of the saved artworks the grid shows, in its order (once every cell has its icon).
  QStringList GridIds();
  VornProfileManagerUI* Profile() const { return VornProfileManagerUI::Instance(); }
  VornImagesManager* Store() const { return VornImagesManager::Instance(); }
  // A catalogue picture the backend knows.
  int SomePictureId() const;
  // Registers `name` and signs in through the panel, closing the welcome.
  void SignUpAndIn(const QString& name, const QString& password);
  void TapWhenShown(const QString& objectName);
  // Taps the grid cell of the saved artwork shown at `index` (cells are items of the view, out of
  // reach of a search by object name).
  void TapSavedArtwork(int index);

  QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0));
};

}  // namespace app::testing
