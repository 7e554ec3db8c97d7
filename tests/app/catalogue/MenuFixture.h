#pragma once

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/MenuController.h"
#include "tests/support/SceneFixture.h"

namespace app::testing {

// The real main menu scene against the embedded server with a generated catalogue of two and a
// bit pages per category.
class MenuTest : public SceneTest {
 protected:
  static void SetUpTestSuite();

  // Loads "Main Menu" and steps until its rows are built.
  void OpenMenu();

  MenuController* Menu() const { return MenuController::Instance(); }
  ImageCategoryContainer* Row(const QString& name) const;
  // Moves `row`'s grid into its last fifth, as a person scrolling would (the scene's binding calls
  // the row too); true when that sent a request for the next page.
  static bool ScrollNearEnd(ImageCategoryContainer* row);
};

}  // namespace app::testing
