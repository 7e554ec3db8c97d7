#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/artworks/SavedImage.h"
#include "app/core/CatalogueRecords.h"
#include "app/core/ChallengeRecords.h"

namespace app {

// The shared UI and selection calls the catalogue makes (busy indicator, the two-button question,
// the selected picture and saved artwork), gathered in one place so rows and buttons do not each
// reach into the managers that hold them.
class CatalogueUi {
 public:
  using Choice = std::function<void(bool ok)>;

  static void ShowBusy();
  static void HideBusy();
  // Shows `text` with an OK and a Cancel button; `choice` runs with the button pressed, or not at
  // all when the question is closed without an answer (or there is no popup to ask with).
  static void AskTwoWay(const QString& text, const QString& ok, const QString& cancel, Choice choice);

  // The picture being opened, and the game mode `normal`, in the selection registry.
  static void SelectNormalPicture(const CategoriesIdResponse::Image& picture);
  // The saved artwork being continued; none for a fresh start.
  static void SetSelectedSavedImage(const std::optional<SavedImage>& saved);
  static const std::optional<SavedImage>& SelectedSavedImage();

  // The challenge the user chose, in the selection registry; and where the challenge screens
  // were opened from.
  enum class ChallengeScreensOrigin { none, gallery };
  static void SelectChallenge(const Challenge& challenge);
  static void SetChallengeScreensOrigin(ChallengeScreensOrigin origin);
  static ChallengeScreensOrigin ChallengeScreensOpenedFrom();
  // Clears where the challenge screens were opened from (a fresh run, tests).
  static void ClearChallengeChoice();

 private:
  static std::optional<SavedImage>& Saved();
  static ChallengeScreensOrigin& Origin();
};

}  // namespace app
