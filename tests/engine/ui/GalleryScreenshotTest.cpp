/*
 * Renders the widget gallery in a window, checks a few of its pixels and saves one picture without
 * and one with the popup. The plain picture has to be grabbed first, since its corner is the
 * reference for the dimming check.
 */
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSet>

#include "UiFixture.h"
#include "engine/ui/GallerySample.h"

using namespace engine::ui;

namespace {

// Looks at every fourth pixel both ways, so the result is a lower bound on the colours present.
int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

}  // namespace

// The gallery is grabbed as a picture for people to look at: <build>/bin/tests/ui-gallery*.png.
TEST_F(UiFixture, GalleryScreenshotShowsTheWidgets) {
  QQmlComponent component(&qml, GalleryUrl());
  root = qobject_cast<QQuickItem*>(component.create());
  ASSERT_NE(root, nullptr) << component.errorString().toStdString();
  root->setParentItem(window.contentItem());
  GallerySample::Fill(root);

  const QImage plain = window.grabWindow();
  ASSERT_FALSE(plain.isNull());
  // The grab is in device pixels: at a ratio of 2 it measures 1080 by 1920.
  EXPECT_EQ(plain.size() / plain.devicePixelRatio(), QSize(540, 960));
  EXPECT_GT(DistinctColours(plain), 50) << "a blank or single-colour picture";
  EXPECT_TRUE(plain.save(QDir(QCoreApplication::applicationDirPath()).filePath("ui-gallery.png")));

  // The popup dims everything around its card.
  const QRgb before = plain.pixel(10, plain.height() - 10);
  screens.Show("Popup", "Gallery", Animation::Instant);
  const QImage popup = window.grabWindow();
  EXPECT_TRUE(popup.save(QDir(QCoreApplication::applicationDirPath()).filePath("ui-gallery-popup.png")));
  // The corner lies outside the card and must lose more than 40 of 255 grey levels.
  EXPECT_LT(qGray(popup.pixel(10, popup.height() - 10)), qGray(before) - 40);
  EXPECT_EQ(popup.pixel(popup.width() / 2, popup.height() / 2), qRgb(255, 255, 255)) << "the card is white";
}
