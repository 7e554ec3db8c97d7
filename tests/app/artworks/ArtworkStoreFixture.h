/*
 * Gives each artwork test a temporary data folder of its own and a store that can be stopped and
 * started again over it, so a test can check what survives a restart. The lambdas installed by
 * Start() read the fixture's clock and selection when called, so a test changes either between
 * saves without a restart. Stop() waits for pending writes before destroying the store, and the
 * destructor does so while the folder still exists.
 */
#pragma once

#include "app/artworks/VornImagesManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace app::testing {

// A store over a fresh data folder, restartable, with a clock the test moves.
class ArtworkStoreTest : public ::testing::Test {
 protected:
  ArtworkStoreTest() {
    engine::DataFolder::SetOverride(folder.path());
    VornImagesManager::SetProductName(QStringLiteral("Plumvale"));
  }
  ~ArtworkStoreTest() override {
    Stop();
    engine::DataFolder::SetOverride(QString());
  }

  VornImagesManager& Start() {
    Stop();
    store = std::make_unique<VornImagesManager>();
    store->SetClock([this] { return now; });
    store->SetSelectionSource([this] { return selection; });
    store->Wake();
    return *store;
  }
  void Stop() {
    if (!store) return;
    store->WaitForWrites();
    store.reset();
  }

  static engine::Texture Picture(int size, QRgb colour) {
    QImage image(size, size, QImage::Format_RGBA8888);
    image.fill(colour);
    return engine::Texture(image, engine::FilterMode::Point);
  }
  QString Save(const QString& imageName, const QString& uniqueName, QRgb colour = qRgb(200, 30, 30)) {
    return store->SaveThisImageAndReturnName(Picture(16, colour), Picture(16, qRgb(1, 2, 3)), Picture(16, qRgb(0, 0, 0)),
                                             Picture(8, colour), imageName, uniqueName);
  }
  QString Saves() const { return QDir(folder.path()).filePath(QStringLiteral("VornSaves")); }
  QString IndexPath() const { return QDir(folder.path()).filePath(QStringLiteral("data.json")); }
  // A missing index and an empty one both read as an empty array. Wait for writes or stop the
  // store first, or the text may predate the last save.
  QByteArray IndexText() const {
    QFile file(IndexPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir folder;
  engine::FrameLoop loop;
  QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0));
  ArtworkSelection selection;
  std::unique_ptr<VornImagesManager> store;
};

}  // namespace app::testing
