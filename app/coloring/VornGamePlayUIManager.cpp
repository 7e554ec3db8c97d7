/*
 * Connects the colouring screen's buttons and back key to the canvas, the popups and the scene
 * changes. Leaving runs as a routine, Home or Done, that shows the preloader, waits for the
 * artwork to be saved and only then changes scene; Done also hands the picture to the sharing
 * scene. Both share the running counter behind busyChanged. Questions pass through ColoringDialog
 * to a presenter that is installed in Awake and removed in OnDestroy.
 */
#include "app/coloring/VornGamePlayUIManager.h"

#include "app/ads/VornAdsManager.h"
#include "app/coloring/ColoringDialog.h"
#include "app/coloring/LineConfig.h"
#include "app/core/AnalyticsManager.h"
#include "app/core/ChangeScene.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

namespace {

const QString Utils = QStringLiteral("Utils");

}  // namespace

VornGamePlayUIManager::~VornGamePlayUIManager() = default;

void VornGamePlayUIManager::Awake() {
  // The screen's questions go to the app's popup while the screen is open.
  ColoringDialog::SetPresenter([](ColoringDialog::Question question) {
    // The popup is looked up for each question, so it need not exist yet when the screen opens.
    // Without one the question is only logged and its answer callback is not called.
    VornUIUtilites* ui = VornUIUtilites::Instance();
    if (!ui) {
      engine::Log::Warning(QStringLiteral("no popup to ask: %1").arg(question.text));
      return;
    }
    ui->ShowDialogue(question.icon == ColoringDialog::Icon::Warning, question.title, question.text, question.yes,
                     question.no, question.answered ? VornUIUtilites::Callback(question.answered) : nullptr,
                     VornUIUtilites::Content::Markup);  // the screen's own texts, never outside text
  });
}

// The presenter is set through a static call and would otherwise stay installed after this screen
// has gone.
void VornGamePlayUIManager::OnDestroy() { ColoringDialog::SetPresenter(nullptr); }

void VornGamePlayUIManager::Update() {
  engine::ui::Input* input = engine::ui::Input::Instance();
  const VornUIUtilites* ui = VornUIUtilites::Instance();
  // A back key already taken by the popup must not also leave the page.
  if (input && input->BackKeyDown() && !(ui && ui->TookBackKey())) HomeButonPressed();
}

QString VornGamePlayUIManager::CurrentBrush() const {
  // The canvas property wins and canvasController is the fallback; with neither, or without line
  // settings, the brush name is empty.
  DrawingCanvas* c = canvas ? canvas.data() : canvasController.data();
  return c && c->GetLineConfig() ? c->GetLineConfig()->CurrentBrush() : QString();
}

void VornGamePlayUIManager::HomeButonPressed() { StartRoutine(Home()); }

void VornGamePlayUIManager::DoneButtonPressed() { StartRoutine(Done()); }

void VornGamePlayUIManager::Preloader(bool show) {
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) {
    if (show)
      ui->ShowPreloader();
    else
      ui->HidePreloader();
  }
}

// Tries the screen's own scene button first, then the game manager, then the bare scene manager,
// and uses just the first one found. With none of them the scene stays as it is.
void VornGamePlayUIManager::ChangeSceneTo(const QString& name) {
  if (loadSceneButton) {
    loadSceneButton->LoadScene(name);
  } else if (GameManager* game = GameManager::Instance()) {
    game->ChangeScene(name);
  } else if (engine::SceneManager* scenes = engine::SceneManager::Instance()) {
    scenes->LoadScene(name);
  }
}

void VornGamePlayUIManager::Finished() {
  // Pairs with the increment that opens Home and Done. If both run at once the counter goes 1, 2,
  // 1, 0, and busyChanged is emitted only on leaving and on reaching 0.
  if (--running == 0) emit busyChanged();
}

engine::Routine VornGamePlayUIManager::Home() {
  if (running++ == 0) emit busyChanged();
  Preloader(true);
  // Two frames pass so that the preloader can appear before the save begins.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // The scene must not change until the save has finished; with no canvas there is nothing to save
  // and the routine goes straight on.
  if (canvas) co_await canvas->SaveArtwork();
  Preloader(false);
  ChangeSceneTo(QStringLiteral("Main Menu"));
  Finished();
}

engine::Routine VornGamePlayUIManager::Done() {
  if (running++ == 0) emit busyChanged();
  AnalyticsManager::LogEvent(AnalyticsManager::ImageFinishedEvent);
  Preloader(true);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (canvas) {
    GameManager* game = GameManager::Instance();
    // A copy the size of the canvas's colour layer, read whole, as the sharing scene shows it.
    const engine::Texture colours = canvas->ColorLayerTexture();
    if (game) {
      game->SetOutlineTexture(canvas->OutlineTexture());
      game->SetColourTexture(colours);
      // Continue in the finish popup reopens the page as coloured.
      game->choosenPage.StartImageTexture = colours;
    }
    co_await canvas->SaveArtwork();
    // "Keep colouring" in the sharing scene returns to this page with its undo steps.
    if (canvas) canvas->KeepHistoryForReturn();
  }
  Preloader(false);
  if (VornAdsManager* ads = VornAdsManager::Instance()) ads->ShowInterstitial();
  ChangeSceneTo(QStringLiteral("Sharing"));
  Finished();
}

void VornGamePlayUIManager::MusicButtonPressed() {
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Show(QStringLiteral("MusicBar"), Utils);
}

void VornGamePlayUIManager::TutorialButtonPressed() {
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Show(QStringLiteral("Tutorial"), Utils);
}

void VornGamePlayUIManager::ColorWheelPressed() {
  const QString brush = CurrentBrush();
  // The brush is judged by its name, so any name containing either word gets the notice instead of
  // the palette. An empty name passes and opens the palette.
  if (brush.contains(QLatin1String("Gradient")) || brush.contains(QLatin1String("Texture"))) {
    ColoringDialog::Ask({ColoringDialog::Icon::None, {}, ColorWheelOnlySolidText, QStringLiteral("Ok"), {}, {}});
    return;
  }
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("Color Palette"), QStringLiteral("Drawing"));
}

void VornGamePlayUIManager::ResetPressed() {
  // Guarded like this, a late yes does nothing once the canvas is gone. Unlike the reset offered
  // by the undo button, this one replaces the start image with white.
  QPointer<DrawingCanvas> target = canvasController;
  ColoringDialog::Ask({ColoringDialog::Icon::Warning, ResetTitle, ResetText, QStringLiteral("YES"), QStringLiteral("NO"),
                       [target](bool yes) {
                         if (yes && target) target->ClearCanvas(DrawingCanvas::StartImage::ReplaceWithWhite);
                       }});
}

void VornGamePlayUIManager::ColorSelectionTapped() {
  if (!colorChooser) return;
  if (colorChooser->IsShown())
    colorChooser->Hide();
  else
    colorChooser->Show();
}

void VornGamePlayUIManager::ShowingAdAfterFive() {
  // The empty last field means no callback, so closing the notice triggers nothing here.
  ColoringDialog::Ask({ColoringDialog::Icon::None, {}, AdsSoonText, QStringLiteral("Ok"), {}, {}});
}

}  // namespace app
