#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <set>

#include "app/ads/VornAdsManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/coloring/CanvasPixels.h"
#include "app/coloring/ColorController.h"
#include "app/coloring/ColorObject.h"
#include "app/coloring/ColorToggle.h"
#include "app/coloring/ColorTypeItem.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/VornGamePlayUIManager.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/scenes/SceneList.h"
#include "content/LineArtGenerator.h"
#include "content/RegionMap.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/ImageItem.h"
#include "engine/ui/UIScreenManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/platform/RecordingAds.h"

namespace app::testing {


// One generated page, made once: a mandala's line art and its region map at the canvas size.
inline const ColoringPageConfig& TestPage() {
  static const ColoringPageConfig page = [] {
    ColoringPageConfig p;
    const content::LineArt art = content::GenerateLineArt(content::MotifFamily::Mandala, 7, 2048);
    QString error;
    const auto map = content::BuildRegionMap(art.image, &error);
    if (!map) ADD_FAILURE() << error.toStdString();
    p.name = p.scratchID = QStringLiteral("7");
    p.UniqueId = QStringLiteral("Plumvale_7");
    p.OutlineTexture = engine::Texture(art.image.convertToFormat(QImage::Format_RGBA8888), engine::FilterMode::Point);
    if (map) p.RegionTexture = engine::Texture(map->image.convertToFormat(QImage::Format_RGBA8888), engine::FilterMode::Point);
    p.StartImageTexture = GameManager::GetNewWhiteTexture(2048, 2048);
    return p;
  }();
  return page;
}

inline QString PlainScene(const QString& folder, const QString& name) {
  const QString path = QDir(folder).filePath(name + ".qml");
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write("import QtQuick\nRectangle { color: \"#fbf5ef\" }\n");
  return path;
}

// No backend: the scenes before "Drawing" are plain stand-ins, and the managers they would have
// made are made by hand. Frames are 1/30 s.
class DrawingSceneFixture : public SceneTest {
 protected:
  static void SetUpTestSuite() {}

  void SetUp() override {
    frame = 1.0 / 30.0;
    VornAdsManager::SetSdk(&ads);
    // The app's own "Drawing" and "Sharing" scenes between plain stand-ins for the others.
    QList<engine::SceneManager::SceneEntry> list;
    for (const auto& entry : SceneList())
      list.append(entry.name == QLatin1String("Drawing") || entry.name == QLatin1String("Sharing")
                      ? entry
                      : engine::SceneManager::SceneEntry{entry.name, QUrl::fromLocalFile(PlainScene(data.path(), entry.name.simplified().remove(' ')))});
    scenes->SetBuildList(list);

    // The managers the earlier scenes would have made; the game manager only holds the page.
    game = new GameManager;
    game->SetEnabled(false);
    game->Wake();
    game->choosenPage = TestPage();
    store = new VornImagesManager;
    store->Wake();

    QObject::connect(scenes.get(), &engine::SceneManager::activeSceneChanged, scenes.get(), [this](const QString& name) {
      loadedScenes.append(name);
      savedWhenLoaded.append(int(VornImagesManager::Instance()->GetAllSavedImages().size()));
    });
    // The settings store is the process's: what earlier tests chose (a brush, custom colours) goes.
    engine::SettingsStore::Shared().DeleteAll();
    scenes->LoadScene(QStringLiteral("Drawing"));
    Frames(3);
    ASSERT_EQ(scenes->ActiveSceneName(), QStringLiteral("Drawing"));
    ASSERT_TRUE(Find<QQuickItem>(QStringLiteral("drawingScreen")));
  }

  void TearDown() override {
    if (store) store->WaitForWrites();
    scenes.reset();
    if (game) game->Destroy();
    if (store) store->Destroy();
    if (auto* ui = VornUIUtilites::Instance()) ui->Destroy();
    if (auto* a = VornAdsManager::Instance()) a->Destroy();
    loop.Step();
    VornAdsManager::SetSdk(nullptr);
  }

  DrawingCanvas* Canvas() const { return Find<DrawingCanvas>(); }
  LineConfig* Line() const { return Find<LineConfig>("DrawingLineConfig"); }
  ColorController* Colors() const { return ColorController::instance(); }
  VornGamePlayUIManager* Ui() const { return Find<VornGamePlayUIManager>(); }

  // The platform's back key, pressed and let go.
  void PressBackKey() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
  }

  // Answers the popup as its buttons would, then waits until it has faded away.
  void Answer(bool yes) {
    ASSERT_TRUE(VornUIUtilites::Instance()->HasPendingCallback());
    if (yes)
      VornUIUtilites::Instance()->OkButtonPressed();
    else
      VornUIUtilites::Instance()->CancelButtonPressed();
    Frames(15);
  }

  // A real tap on the page at a canvas pixel (rows from the top).
  void TapPage(QPoint pixel) {
    auto* item = Find<QQuickItem>("canvasItem");
    const QPointF at = item->mapToScene(QPointF((pixel.x() + 0.5) * item->width() / 2048, (pixel.y() + 0.5) * item->height() / 2048));
    QTest::mouseClick(&window, Qt::LeftButton, {}, at.toPoint());
    Frames(2);
  }

  void ChoosePalette(ColorVariation::TYPE type, int nth = 0) {
    for (ColorTypeItem* item : Colors()->PaletteItems())
      if (item->GetColorVar()->type == type && nth-- == 0) {
        // Scrolled into view first, as a person would swipe the chooser along.
        QQuickItem* card = item->HostItem();
        QQuickItem* flickable = card->parentItem()->parentItem()->parentItem();
        const double room = flickable->property("contentWidth").toDouble() - flickable->width();
        flickable->setProperty("contentX", std::clamp(card->x() - 20, 0.0, std::max(0.0, room)));
        Frames(2);
        Tap(card);
        return;
      }
    ADD_FAILURE() << "no such palette";
  }

  // Pixels of a region of the region map, to tap and to check: the largest regions first.
  std::vector<QPoint> RegionCentres(int count) const {
    const QImage& map = TestPage().RegionTexture.Image();
    std::map<QRgb, std::pair<int, QPoint>> seen;
    // A region's point lies well inside it (its neighbours 16 pixels away share its colour), never on a line.
    const auto inside = [&map](int x, int y) {
      const QRgb here = map.pixel(x, y);
      return x >= 16 && y >= 16 && x + 16 < map.width() && y + 16 < map.height() && map.pixel(x - 16, y) == here &&
             map.pixel(x + 16, y) == here && map.pixel(x, y - 16) == here && map.pixel(x, y + 16) == here;
    };
    for (int y = 0; y < map.height(); y += 16)
      for (int x = 0; x < map.width(); x += 16) {
        auto& entry = seen[map.pixel(x, y)];
        if (entry.first++ == 0 || (entry.second.isNull() && inside(x, y))) entry.second = inside(x, y) ? QPoint(x, y) : QPoint();
      }
    std::vector<std::pair<int, QPoint>> bySize;
    for (const auto& [colour, entry] : seen) bySize.push_back(entry);
    std::sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QPoint> points;
    for (int i = 1; i < int(bySize.size()) && int(points.size()) < count; ++i)
      if (!bySize[size_t(i)].second.isNull()) points.push_back(bySize[size_t(i)].second);
    return points;
  }

  uint32_t LayerAt(QPoint pixel) const { return CanvasPixels::Row(Canvas()->ColorLayer(), pixel.y())[pixel.x()]; }

  engine::platform::RecordingAds ads;
  QPointer<GameManager> game;
  QPointer<VornImagesManager> store;
  QStringList loadedScenes;
  QList<int> savedWhenLoaded;
};

}  // namespace app::testing
