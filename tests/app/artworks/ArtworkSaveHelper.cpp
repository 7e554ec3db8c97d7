// Saves artworks as fast as it can into the data folder given as its argument until it is
// killed. The crash-safety test kills it at random moments and inspects what is left.
#include "app/artworks/VornImagesManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/DataFolder.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: artwork-save-helper DATA_FOLDER\n");
    return 2;
  }
  engine::DataFolder::SetOverride(QString::fromLocal8Bit(argv[1]));
  app::VornImagesManager::SetProductName(QStringLiteral("Plumvale"));
  engine::FrameLoop loop;
  app::VornImagesManager store;
  store.Wake();
  QImage picture(256, 256, QImage::Format_RGBA8888);
  for (int i = 0;; ++i) {
    // Noise makes the PNG encoding take a while, widening the window a kill can land in.
    for (int y = 0; y < picture.height(); ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x) row[x] = uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u + i * 7919u);
    }
    const engine::Texture texture(picture, engine::FilterMode::Point);
    const QString page = QStringLiteral("Plumvale_%1").arg(i % 5);
    // Every third save continues an artwork saved earlier.
    const auto& list = store.Images().savedImagesList;
    const QString unique = (i % 3 == 2 && !list.empty()) ? list[size_t(i) % list.size()].imageInternalId : page;
    store.SaveThisImageAndReturnName(texture, texture, texture, texture, QString::number(i % 5), unique);
    if (store.isWriteInProgress() && i % 4 == 0) store.WaitForWrites();
    std::printf("saved %d\n", i);
    std::fflush(stdout);
    loop.Step();
  }
}
