#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QQuickItem>

#include "engine/core/Component.h"
#include "engine/ui/ScreenElement.h"

namespace app {

class CategoryToggler;
class CustomImageContainer;
class ImageCategoryContainer;

// The main menu's controller: the four main tabs (library, gallery, my work, challenges), the
// library's rows built from the category list with the special rows after them, the last tab
// reopened on every visit, and the thumbnail loaders paused and resumed with the library.
class MenuController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/catalogue/CustomImageContainer.h")
  // The button that opens the "FREE" row.
  Q_PROPERTY(QQuickItem* free MEMBER free)
  // The main tab pages, indexed as GameManager's LastPressedTab.
  Q_PROPERTY(QQmlListProperty<QObject> mainElements READ MainElementsList)
  // Secondary pages hidden whenever a main tab is chosen.
  Q_PROPERTY(QQmlListProperty<QObject> otherElements READ OtherElementsList)
  // The main tab buttons, same order; their `checked` state is the tab's mark.
  Q_PROPERTY(QQmlListProperty<QObject> tabbedTabs READ TabbedTabsList)
  Q_PROPERTY(app::CustomImageContainer* newImageContainer MEMBER newImageContainer)
  Q_PROPERTY(app::CustomImageContainer* popularImageContainer MEMBER popularImageContainer)
  Q_PROPERTY(app::ImageCategoryContainer* featuredImageContainer MEMBER featuredImageContainer)
  // The template of a category row, and where its copies go.
  Q_PROPERTY(QQmlComponent* categoryRowTemplate MEMBER categoryRowTemplate)
  Q_PROPERTY(QQuickItem* categoryRowParent MEMBER categoryRowParent)
  // The tab template every category row copies, and the strip its copies go into.
  Q_PROPERTY(QQmlComponent* togglerTemplate MEMBER togglerTemplate)
  Q_PROPERTY(QQuickItem* togglerParent MEMBER togglerParent)
  Q_PROPERTY(int rowCount READ RowCount NOTIFY rowsChanged)

 public:
  explicit MenuController(QObject* parent = nullptr);
  ~MenuController() override;

  static MenuController* Instance();

  // The lists above as QML lists (what QML assigns fills the members below).
  QQmlListProperty<QObject> MainElementsList() { return {this, &mainElements}; }
  QQmlListProperty<QObject> OtherElementsList() { return {this, &otherElements}; }
  QQmlListProperty<QObject> TabbedTabsList() { return {this, &tabbedTabs}; }

  // Builds one row per category of GameManager's list, then the special rows. Once per visit.
  Q_INVOKABLE void Initialize();
  Q_INVOKABLE void HideMainElementsExceptMe(int myIndex);
  // Opens the library row of the category `catId`; ids no row has change nothing.
  Q_INVOKABLE void ShowForcedCategory(int catId);
  Q_INVOKABLE void HideAllCategory();
  Q_INVOKABLE void UncheckAllToggles();
  // Bound to the menu's appearance: clicks the last tab 0.2 s later.
  Q_INVOKABLE void ClickPreviousTab();
  // Bound to the library page's show and hide.
  Q_INVOKABLE void LibraryAnimating(bool animatingIn);
  // Presses the "FREE" row's tab (the `free` button's binding).
  Q_INVOKABLE void PressFree();
  // A house advert leads into the app: the library, a category row, the gallery, my work or the
  // selected challenge open as their tabs would open them, with the element that place shows in
  // category "Menu" where the scene has one (a challenge's results once it has ended, else its
  // entry page).
  void OpenInnerLink(const QString& destination, int id);

  void SetFreeTab(CategoryToggler* tab);
  const QList<QPointer<ImageCategoryContainer>>& Rows() const { return listImageCategory; }
  int RowCount() const { return int(listImageCategory.size()); }
  // The row of `catId` among the category rows, or none.
  ImageCategoryContainer* RowOf(int catId) const;

 signals:
  void rowsChanged();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine ClickPreviousTabRoutine();
  ImageCategoryContainer* MakeRow();
  // Clicks the main tab `index` as a tap would.
  void OpenMainTab(int index);

  QPointer<QQuickItem> free;
  QList<QObject*> mainElements;
  QList<QObject*> otherElements;
  QList<QObject*> tabbedTabs;
  QPointer<CustomImageContainer> newImageContainer;
  QPointer<CustomImageContainer> popularImageContainer;
  QPointer<ImageCategoryContainer> featuredImageContainer;
  QPointer<QQmlComponent> categoryRowTemplate;
  QPointer<QQuickItem> categoryRowParent;
  QPointer<QQmlComponent> togglerTemplate;
  QPointer<QQuickItem> togglerParent;
  QPointer<CategoryToggler> freeTab;
  QList<QPointer<ImageCategoryContainer>> listImageCategory;
  bool initialized = false;
};

}  // namespace app
