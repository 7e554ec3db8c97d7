#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/accounts/VornUserManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/io/ProtectedStore.h"
#include "engine/io/SettingsStore.h"
#include "tests/support/SceneFixture.h"

namespace app::testing {

// The main menu against the in-process backend (its seeded users and published artworks), with
// the signed-in user kept in a store of the test's own folder.
class CommunityTest : public SceneTest {
 protected:
  static void SetUpTestSuite();

  CommunityTest();
  ~CommunityTest() override;

  void SetUp() override;

  // Registers `name` on the backend and signs in as that user; the user's id.
  QString SignInNewUser(const QString& name);

  // Asks the gallery service for a page and waits for its answer; none when it never came.
  std::optional<bool> FetchPage(Ordering orderBy, VornGalleryManager::Page page, int pageSize,
                                const std::optional<QString>& userId = std::nullopt,
                                const std::optional<QString>& pictureId = std::nullopt);

  VornGalleryManager* Gallery() const { return VornGalleryManager::Instance(); }
  VornUserManager* Users() const { return VornUserManager::Instance(); }
  VornUIUtilites* Ui() const { return VornUIUtilites::Instance(); }
  bool PopupShown() const { return Ui()->GetPopup() && Ui()->GetPopup()->IsShown(); }
  QString PopupText() const { return TextOf(QStringLiteral("popupContent")); }
  QString ToastText() const { return TextOf(QStringLiteral("toastContent")); }
  // Every object of type T in the window's items, the delegates of lists included (a list's
  // delegates belong to it only as items, not as QObject children).
  template <class T>
  QList<T*> InItems() const {
    QList<T*> found;
    QList<QQuickItem*> items{window.contentItem()};
    while (!items.isEmpty()) {
      QQuickItem* item = items.takeLast();
      for (T* object : item->findChildren<T*>(Qt::FindDirectChildrenOnly)) found.append(object);
      items.append(item->childItems());
    }
    return found;
  }
  // The item named `name` among the items under `root`.
  static QQuickItem* ItemIn(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> items{root};
    while (!items.isEmpty()) {
      QQuickItem* item = items.takeLast();
      if (item && item->objectName() == name) return item;
      if (item) items.append(item->childItems());
    }
    return nullptr;
  }
  // Whether a list's own spinner turns.
  bool ListBusy() const;
  // Waits until the busy indicator has finished hiding (until then it takes every tap) and no
  // list waits for its page.
  void AwaitIdle();
  // Closes the popup and lets it finish hiding.
  void DismissPopup();

  std::unique_ptr<engine::SettingsStore> plain;
  std::unique_ptr<engine::ProtectedStore> store;
};

}  // namespace app::testing
