#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/artworks/SavedImage.h"
#include "app/core/CatalogueRecords.h"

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

  // The challenge the user chose (id and name), until the selection registry holds the
  // challenge service's record; and where the challenge screens were opened from.
  struct ChallengeChoice {
    int id = 0;
    QString name;
  };
  enum class ChallengeScreensOrigin { none, gallery };
  static void SelectChallenge(int id, const QString& name);
  static const std::optional<ChallengeChoice>& SelectedChallenge();
  static void SetChallengeScreensOrigin(ChallengeScreensOrigin origin);
  static ChallengeScreensOrigin ChallengeScreensOpenedFrom();
  // Clears the challenge choice and its origin (a fresh run, tests).
  static void ClearChallengeChoice();

 private:
  static std::optional<SavedImage>& Saved();
  static std::optional<ChallengeChoice>& Challenge();
  static ChallengeScreensOrigin& Origin();
};

}  // namespace app
