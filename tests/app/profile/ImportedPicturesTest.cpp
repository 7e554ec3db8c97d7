/*
 * Follows a picture from the file picker through import, colouring, saving, restart and deletion,
 * checking both the screen and the files on disk. A recording file picker stands in for the
 * platform's, and a test sets its `answer` before tapping an import button. The import runs on its
 * own thread while the interface moves by stepped frames, so the waits go in order: ImportDone in
 * real time, then Drawing for the scene, then Idle for the busy indicator. The picture's id names
 * its folder, which links the artworks in the store to the imported files.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "ProfileFixture.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/core/GameManager.h"
#include "app/core/PlatformServices.h"
#include "app/imports/ImportPicker.h"
#include "app/imports/PictureImport.h"
#include "app/profile/VornPreviewCell.h"
#include "tests/support/platform/RecordingFilePicker.h"

using namespace app;
using engine::platform::FilePickResult;

namespace {

// A 3 x 3 grid of thick lines on white paper, wider than high: the middle cell sits at the picture's centre.
QString WriteGridPicture(const QString& folder) {
  // Lines at x 200 and 400 and y 150 and 300 make cells of 200 x 150. The middle one spans 200 to
  // 400 by 150 to 300, so its centre (300, 225) is also the picture's.
  QImage image(600, 450, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, 6));
  for (int x : {200, 400}) painter.drawLine(x, 0, x, 450);
  for (int y : {150, 300}) painter.drawLine(0, y, 600, y);
  painter.end();
  const QString path = QDir(folder).filePath(QStringLiteral("grid drawing.png"));
  EXPECT_TRUE(image.save(path));
  return path;
}

// The services hold a pointer to the `picker` member, so the destructor hands back null before
// that member goes.
class ImportedPicturesTest : public app::testing::ProfileTest {
 protected:
  ImportedPicturesTest() { PlatformServices::UseFilePicker(&picker); }
  ~ImportedPicturesTest() override { PlatformServices::UseFilePicker(nullptr); }

  // Gives null while no scene is active, so conditions polled during a scene change can call it.
  QQuickItem* SceneItem(const QString& name) const {
    return scenes->ActiveSceneRoot() ? scenes->ActiveSceneRoot()->findChild<QQuickItem*>(name) : nullptr;
  }
  // Needs the canvas item as well as the scene name, because the tests go on to use the canvas.
  bool Drawing() const { return scenes->ActiveSceneName() == QLatin1String("Drawing") && SceneItem("canvasItem"); }
  bool Idle() {
    auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
    return FramesUntil([&] { return !busy->isVisible() && !ImportPicker::Shared()->Busy(); });
  }
  // The import works on a thread of its own: it is waited for in real time, so that the frame clock (and the busy
  // indicator's time-out on it) does not run ahead of it in a slow build.
  bool ImportDone() {
    // Gives up after two minutes. Handling events in each round lets work posted to this thread
    // run while it waits.
    QElapsedTimer real;
    real.start();
    while (PictureImport::Shared()->Busy()) {
      if (real.elapsed() > 120000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    return true;
  }
  // A null image if the active scene has no canvas. An active scene is required.
  QImage Layer() const {
    auto* canvas = scenes->ActiveSceneRoot()->findChild<DrawingCanvas*>();
    return canvas ? canvas->ColorLayer() : QImage();
  }
  QString ImportFolder(int id) const { return QDir(PictureImport::Shared()->Folder()).filePath(QString::number(id)); }
  // TapSavedArtwork takes a position, so the id is first looked up in the grid's order; -1 means
  // it is not shown. On return the store's writes are finished, so callers can check the disk at
  // once.
  void DeleteShown(const QString& id) {
    const int index = int(GridIds().indexOf(id));
    ASSERT_GE(index, 0) << id.toStdString();
    TapSavedArtwork(index);
    TapWhenShown(QStringLiteral("previewDelete"));
    EXPECT_EQ(AwaitPopup(), VornPreviewCell::DeleteQuestion);
    TapWhenShown(QStringLiteral("popupOk"));
    EXPECT_EQ(ToastText(), VornPreviewCell::DeletedText);
    Store()->WaitForWrites();
    Advance(0.5);
  }

  engine::platform::RecordingFilePicker picker;
  QTemporaryDir picked;
};

TEST_F(ImportedPicturesTest, TheFreeRowStartsWithTheImportCellAndACancelledPickImportsNothing) {
  auto* cell = Find<QQuickItem>(QStringLiteral("importCell"));
  ASSERT_TRUE(cell);
  // The row counts as filled with the import cell and at least two pictures. The size is tested
  // first because begin() + 1, which skips the import cell, needs a non-empty list.
  ASSERT_TRUE(FramesUntil([&] {
    const auto pictures = cell->parentItem()->childItems();
    return cell->isVisible() && pictures.size() > 2 &&
           std::all_of(pictures.begin() + 1, pictures.end(), [](QQuickItem* p) { return p->isVisible(); });
  }));
  Advance(1);
  Frames(3);
  EXPECT_EQ(cell->parentItem()->childItems().first(), cell);
  Screenshot(QStringLiteral("free-row-import-phone.png"));

  // `picker.answer` is left as constructed here, which serves as the cancelled pick.
  Tap(cell);
  ASSERT_EQ(picker.Requests().size(), 1u);
  const QString filters = picker.Requests()[0].nameFilters.join(' ');
  for (const char* type : {"*.png", "*.jpg", "*.jpeg", "*.webp"}) EXPECT_TRUE(filters.contains(type)) << type;
  Advance(0.5);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
  EXPECT_FALSE(ImportPicker::Shared()->Busy());
  // An import keeps its files in a subfolder named after its id, so no subfolder means nothing was
  // imported.
  EXPECT_TRUE(QDir(PictureImport::Shared()->Folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ImportedPicturesTest, AnImportIsColouredKeptOverARestartContinuedAndDeletedWithItsFiles) {
  const QString catalogue = SaveArtwork(57, qRgb(230, 150, 40));
  const QString file = WriteGridPicture(picked.path());
  picker.answer = FilePickResult::Picked(file);
  OpenMyWork();
  Tap(QStringLiteral("profileImport"));
  ASSERT_TRUE(ImportDone());
  ASSERT_TRUE(FramesUntil([&] { return Drawing(); }));
  ASSERT_TRUE(Idle());
  const QString id = GameManager::Instance()->choosenPage.UniqueId;
  const int picture = GameManager::Instance()->choosenPage.name.toInt();
  // Imported pictures have negative ids, which keeps them apart from catalogue ids such as 57.
  EXPECT_LT(picture, 0);
  EXPECT_TRUE(QFileInfo::exists(ImportFolder(picture)));

  // The middle cell, at the canvas's centre, takes the colour of a tap.
  QQuickItem* page = SceneItem(QStringLiteral("canvasItem"));
  // The click takes window coordinates, so the middle of the canvas item is mapped from the item
  // to the scene first.
  QTest::mouseClick(&window, Qt::LeftButton, {}, page->mapToScene(QPointF(page->width() / 2, page->height() / 2)).toPoint());
  const auto centreOf = [](const QImage& image) { return QPoint(image.width() / 2, image.height() / 2); };
  EXPECT_TRUE(FramesUntil([&] { return Layer().pixelColor(centreOf(Layer())).alpha() == 255; })) << "the tap coloured the area";
  const QImage layer = Layer();
  const QPoint centre = centreOf(layer);
  const QColor painted = layer.pixelColor(centre);
  ASSERT_EQ(painted.alpha(), 255);
  // A fill that leaked across the grid line would have coloured this point too.
  EXPECT_NE(layer.pixelColor(layer.width() / 2, layer.height() / 2 - 400).alpha(), 255) << "the cell above stays";

  Tap(QStringLiteral("homeButton"));
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Main Menu"); }));
  Store()->WaitForWrites();
  // One artwork of the picture: the one the import began with, saved again.
  ASSERT_EQ(Store()->Images().savedImagesList.size(), 2u);
  ASSERT_TRUE(Store()->GetExistingMainImageForLibrary(QString::number(picture)));
  EXPECT_EQ(Store()->GetExistingMainImageForLibrary(QString::number(picture))->imageInternalId, id);

  Restart();
  OpenMyWork();
  QStringList shown = GridIds();
  EXPECT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown.contains(id) && shown.contains(catalogue)) << shown.join(' ').toStdString();
  Screenshot(QStringLiteral("mywork-imported-phone.png"));
  TapSavedArtwork(int(shown.indexOf(id)));
  TapWhenShown(QStringLiteral("previewColorIt"));
  ASSERT_TRUE(FramesUntil([&] { return Drawing(); }));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(GameManager::Instance()->choosenPage.UniqueId, id);
  // The same layer point as before the restart, so the colour must have come back from disk.
  EXPECT_EQ(Layer().pixelColor(centre), painted);

  // A second artwork of the same picture keeps its files when the first goes; the last one takes them along.
  StartMenu();
  // Saved through the store with the import's negative id, which gives the picture a second
  // artwork with an id of its own.
  const QString second = SaveArtwork(picture, qRgb(40, 140, 90));
  OpenMyWork();
  DeleteShown(id);
  shown = GridIds();
  EXPECT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown.contains(catalogue) && shown.contains(second)) << shown.join(' ').toStdString();
  EXPECT_TRUE(QFileInfo::exists(ImportFolder(picture)));
  DeleteShown(second);
  EXPECT_EQ(GridIds(), QStringList{catalogue});
  EXPECT_FALSE(QFileInfo::exists(ImportFolder(picture)));
  // What is left on disk is the catalogue artwork's alone.
  for (const QString& name : QDir(VornImagesManager::SaveDirectory()).entryList(QDir::Files))
    EXPECT_TRUE(name.endsWith(catalogue)) << name.toStdString();
  EXPECT_TRUE(QFileInfo::exists(file)) << "the picked file is never touched";

  // Shows that the deletions reached the saved index and not just the list in memory.
  Restart();
  OpenMyWork();
  EXPECT_EQ(GridIds(), QStringList{catalogue});
}

}  // namespace
