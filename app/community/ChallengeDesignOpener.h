#pragma once

#include <QString>

#include "app/core/ChallengeRecords.h"
#include "engine/core/Routine.h"

namespace app {

// Opens a challenge's design for colouring in challenge mode, for the design picker and for
// "Colour it" on a challenge entry: downloads its line art and region map, selects the design and
// the challenge mode, and after a short pause (the busy indicator stays up, so the tap is seen to
// have been taken) loads the colouring screen with it. No page opens without both pictures.
class ChallengeDesignOpener {
 public:
  static inline const QString DownloadFailedText =
      QStringLiteral("This design could not be downloaded. Please try again later.");

  // Signed out, the dialogue that offers to sign in (true then); nothing otherwise.
  static bool AskToSignIn();
  // The busy indicator should be up; it goes when the opening fails.
  static engine::Routine Open(ChallengePicture design);
};

}  // namespace app
