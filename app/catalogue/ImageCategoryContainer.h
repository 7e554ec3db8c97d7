#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSet>
#include <deque>
#include <optional>

#include "app/catalogue/RowPageFetcher.h"
#include "app/core/CatalogueRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/ScreenElement.h"

namespace app {

class CategoryToggler;
class ImageChooseButton;

// One row of the main menu's library: a tab with the category's name and a scrolling grid that
// fills with one picture button per picture. The first page is asked for when the row is first
// opened (the "FREE" row at once), further pages as the user scrolls into the last fifth, at
// most one per 15 seconds; buttons are made one per frame and, from the first button on, thumbnails
// are fetched one at a time from the saved artwork, the image cache or the network. Also the base
// of the special rows.
class ImageCategoryContainer : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/catalogue/CategoryToggler.h")
  Q_PROPERTY(engine::ui::ScreenElement* uiElement MEMBER uiElement)
  Q_PROPERTY(QQmlComponent* buttonTemplate MEMBER buttonTemplate)
  // Where copies of the button template go (the row's grid).
  Q_PROPERTY(QQuickItem* buttonParent MEMBER buttonParent)
  Q_PROPERTY(QQmlComponent* togglerTemplate MEMBER togglerTemplate)
  // Where copies of the tab template go (the menu's strip of category tabs).
  Q_PROPERTY(QQuickItem* togglerParent MEMBER togglerParent)
  Q_PROPERTY(app::CategoryToggler* toggler MEMBER toggler)
  Q_PROPERTY(QQuickItem* loopRect MEMBER loopRect)
  Q_PROPERTY(bool imagesLoaded READ ImagesLoaded NOTIFY progressChanged)
  Q_PROPERTY(bool downloading READ Downloading NOTIFY progressChanged)
  Q_PROPERTY(int buttonCount READ ButtonCount NOTIFY progressChanged)
  // Set with the category: each row page is named after it ("Row <id>").
  Q_PROPERTY(int catID MEMBER catID NOTIFY categoryChanged)
  Q_PROPERTY(QString catName MEMBER catName NOTIFY categoryChanged)

 public:
  static constexpr int pageSize = 72;
  // The request cool-down: further pages come at most this often.
  static constexpr double timeOut = 15.0;
  // The pause before each thumbnail, so a page never floods the network.
  static constexpr double thumbnailPause = 0.1;

  explicit ImageCategoryContainer(QObject* parent = nullptr);

  // Called once by the menu on a fresh row.
  virtual void Initialize(const CategoriesResponse::Category& cat);
  // The tab template and strip the menu gives a row that names none of its own.
  void UseTabTemplate(QQmlComponent* tabTemplate, QQuickItem* tabStrip);
  // The row was opened: the first page is asked for, or the thumbnail loader goes on.
  Q_INVOKABLE virtual void FirstRetrieval();
  // The scroll position changed: a further page is asked for near the end.
  Q_INVOKABLE virtual void ScrollViewEndReached();
  Q_INVOKABLE void HideToggle();
  // The library is back in view: the loader goes on from the thumbnail where it stopped.
  Q_INVOKABLE void resumeDownload();
  // Starts making the buttons of the pictures received (and then the thumbnail loader).
  void StartSpawnImage();
  // Stops every request and loader of the row and clears its downloading mark (the menu hides
  // all rows).
  void StopLoading();
  // The same, keeping the downloading mark, so the library coming back can resume the loader.
  void PauseLoading();
  bool LoaderRunning() const { return IsRoutineRunning(loader); }

  bool ImagesLoaded() const { return imagesLoaded; }
  bool Downloading() const { return downloading; }
  void SetDownloading(bool value);
  int ButtonCount() const { return int(showingButtons.size()); }
  int ImageIndex() const { return image_index; }
  bool PreviousRequestSent() const { return _previousReqSent; }
  const QList<QPointer<ImageChooseButton>>& ShowingButtons() const { return showingButtons; }
  engine::ui::ScreenElement* UiElement() const { return uiElement; }
  CategoryToggler* Toggler() const;
  QQuickItem* LoopRect() const { return loopRect; }
  // The page address of the category, as asked for by the first request.
  QString FirstPageUrl() const;
  virtual bool HasPage() const { return category.has_value(); }

  CategoriesResponse::Category myCategory;
  std::optional<CategoriesIdResponse> category;
  int catID = 0;
  QString catName;

 signals:
  void progressChanged();
  void categoryChanged();

 protected:
  engine::Routine RequestingCategory();
  engine::Routine CoolDownPreviousRequest();
  virtual engine::Routine SpawnImage();
  engine::Routine LoadImage();
  engine::Routine FirstRequestCategory();

  // The address of the page after the current one; empty on the last page.
  virtual QString NextUrl() const;
  // The row's page parser: reads an answer into the current page, or leaves it as it was and
  // answers false with the reason.
  virtual bool ReadPage(const QByteArray& body, QString* error);
  // The pictures of the current page (there is one).
  virtual const std::vector<CategoriesIdResponse::Image>& PagePictures() const;
  // The shared part of ScrollViewEndReached: asks for the next page when the position allows.
  void RequestNextWhenNearEnd();
  // Notes that the page at `url` is asked for. A `next` address naming a page the row has
  // already asked for (a page leading back to itself or to an earlier one) ends the row.
  void MarkAsked(const QString& url);
  // A page that did not arrive may be asked for again.
  void ForgetAsked(const QString& url);
  bool WasAsked(const QString& url) const;
  // Pictures received that have no button yet.
  void Enqueue(const std::vector<CategoriesIdResponse::Image>& pictures);
  // A page did not arrive: the row is loaded again as far as the pictures it already has go.
  void PageFailed();
  void RestartCoolDown();
  void StartLoader();
  // Turns the row on as the menu builds it, without showing a page that is still hidden.
  void Activate();
  // The row's page out of sight at once, taking no taps.
  void HidePageInstantly();
  void ShowBusy();
  void HideBusy();
  // Creates the tab from the template for a category row.
  CategoryToggler* MakeToggler();
  // Hook of SpawnImage before the buttons are made (the category row resizes its tab).
  virtual void BeforeSpawn();

  QPointer<engine::ui::ScreenElement> uiElement;
  QPointer<QQmlComponent> buttonTemplate;
  QPointer<QQuickItem> buttonParent;
  QPointer<QQmlComponent> togglerTemplate;
  QPointer<QQuickItem> togglerParent;
  QPointer<CategoryToggler> toggler;
  QPointer<QQuickItem> loopRect;
  bool imagesLoaded = false;
  int image_index = 0;
  QList<QPointer<ImageChooseButton>> showingButtons;
  bool _previousReqSent = false;
  bool downloading = false;
  RowPageFetcher fetcher{*this};

 private:
  friend class RowPageFetcher;

  ImageChooseButton* MakeButton(const CategoriesIdResponse::Image& picture);

  std::deque<CategoriesIdResponse::Image> pending;
  QSet<QString> askedPages;
  RoutineId coolDown = 0;
  RoutineId spawner = 0;
  RoutineId loader = 0;
  RoutineId firstRequest = 0;
  // The busy indicator this row showed and has not hidden yet.
  bool busyShown = false;
};

}  // namespace app
