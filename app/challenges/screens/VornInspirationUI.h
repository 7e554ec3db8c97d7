#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/PagedList.h"

namespace app {

// The inspiration screen: how others coloured the picture the user works on. For a catalogue
// picture the gallery's artworks of it, most trending first; for a challenge design the
// challenge's entries coloured from it, most recent first. The game mode is read at every request.
class VornInspirationUI : public app::PagedList {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit VornInspirationUI(QObject* parent = nullptr) : PagedList(18, parent) {}

  // The screen shows.
  Q_INVOKABLE void MakeAndShowChallenges();

  // Whether the list shows the challenge's entries rather than the gallery's artworks.
  static bool ShowsChallengeEntries();

 protected:
  void Ask(Page page, VornChallengesManager::ReturnFunc done) override;
  int HeldCount() const override;
  bool HasMore() const override;
};

}  // namespace app
