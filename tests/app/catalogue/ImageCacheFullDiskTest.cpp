// The image cache on a disk that runs full: a picture or an index that does not fit is not
// stored, the save says so, and the index on disk stays the one that names the pictures it had.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include "app/catalogue/VornImageCacheManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "tests/engine/io/FullDisk.h"

using namespace app;
using engine::Texture;
using engine::iotest::FullDisk;

namespace {

class ImageCacheFullDiskTest : public ::testing::TestWithParam<FullDisk::Kind> {
 protected:
  void TearDown() override { engine::DataFolder::SetOverride({}); }
  VornImageCacheManager* Start() {
    auto* cache = new VornImageCacheManager;
    cache->Wake();
    return cache;
  }
  void Stop(VornImageCacheManager* cache) {
    cache->Destroy();
    loop.Step();
  }
  engine::FrameLoop loop;
};

// Noise does not compress: its PNG is larger than the room left.
Texture Noise(int edge) {
  QImage image(edge, edge, QImage::Format_RGBA8888);
  for (int y = 0; y < edge; ++y)
    for (int x = 0; x < edge; ++x) image.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
  return Texture(image);
}

}  // namespace

TEST_P(ImageCacheFullDiskTest, WhatDoesNotFitIsNotStoredAndTheIndexStaysWhole) {
  FullDisk disk(GetParam());
  if (disk.Path().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
  engine::DataFolder::SetOverride(disk.Path());
  const QString indexPath = disk.FilePath(QStringLiteral("imageCache.json"));

  VornImageCacheManager* cache = Start();
  QStringList stored;
  // Long addresses make an index larger than the room, while a small picture fits in it.
  const QString base = QStringLiteral("http://127.0.0.1:9/media/previews/") + QString(300, QLatin1Char('p'));
  for (int i = 0; i < 16; ++i) {
    stored << base + QStringLiteral("/%1.png").arg(i);
    ASSERT_TRUE(cache->SaveImageWithUrl(stored.back(), Texture(4, 4, engine::Color32{9, 9, 9, 255})));
  }
  const std::optional<QByteArray> before = engine::AtomicFile::Read(indexPath);
  ASSERT_TRUE(before && before->size() > 4096);

  struct Case {
    const char* what;
    Texture picture;
  };
  const Case cases[] = {{"a picture larger than the room", Noise(96)},
                        {"an index larger than the room", Texture(2, 2, engine::Color32{1, 2, 3, 255})}};
  int n = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString url = base + QStringLiteral("/%1.png").arg(++n);
    disk.Fill(4096);
    EXPECT_FALSE(cache->SaveImageWithUrl(url, c.picture));
    disk.Free();
    EXPECT_EQ(engine::AtomicFile::Read(indexPath), before);
  }
  Stop(cache);

  cache = Start();
  for (const QString& url : stored) EXPECT_TRUE(cache->DoesImageExistWithUrl(url)) << url.toStdString();
  const QString later = base + QStringLiteral("/later.png");
  EXPECT_TRUE(cache->SaveImageWithUrl(later, Noise(96)));
  EXPECT_TRUE(cache->DoesImageExistWithUrl(later));
  Stop(cache);
}

INSTANTIATE_TEST_SUITE_P(Disks, ImageCacheFullDiskTest,
                         ::testing::Values(FullDisk::Kind::Tmpfs, FullDisk::Kind::FileSizeLimit),
                         [](const auto& info) { return std::string(FullDisk::Name(info.param)); });
