/*
 * Feeds generated pictures to PictureImporter and checks what comes back and what is left on disk.
 * Grid, Filled and PngHeader make the input, Encode turns an image into file bytes, and the
 * Imports fixture writes those bytes next to the imports folder of its own temporary directory.
 * Import then takes a path and that folder, and gives either a picture or an error text. The last
 * test goes through PictureImport, which does the same work in the background and answers by
 * signals, so it needs a running event loop.
 */
#include "app/imports/PictureImport.h"
#include "app/imports/PictureImporter.h"
#include "content/ImageFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace app;

namespace {

// Lines at the thirds reaching the edges of a picture that is not square: nine areas.
QImage Grid(QSize size = {800, 600}) {
  // For 800 x 600 the lines lie at x = 266 and 533 and at y = 200 and 400. They must run from edge
  // to edge: a gap at the border would join neighbouring areas and the count of nine would no
  // longer hold.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 3));
  for (int k = 1; k <= 2; ++k) {
    p.drawLine(size.width() * k / 3, 0, size.width() * k / 3, size.height());
    p.drawLine(0, size.height() * k / 3, size.width(), size.height() * k / 3);
  }
  return image;
}

QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes;
}

// The bitwise CRC-32 that PNG uses. A decoder may reject a chunk with a wrong checksum before it
// looks at the declared size, so the handmade headers need a right one.
std::uint32_t Crc32(const QByteArray& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : data) {
    // The cast matters where char is signed: a byte such as 0x89 would otherwise be sign-extended
    // and flip the upper 24 bits as well.
    crc ^= std::uint8_t(c);
    // 0 - (crc & 1) is all ones when the low bit is set and zero when it is not, so the polynomial
    // is mixed in just for the bits that shift out as 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
  char be[4];
  // A PNG chunk is length, type, data, checksum. The length counts the data alone, while the
  // checksum covers type and data.
  qToBigEndian(quint32(data.size()), be);
  QByteArray chunk(be, 4);
  chunk.append(type + data);
  qToBigEndian(Crc32(type + data), be);
  chunk.append(be, 4);
  return chunk;
}

// A PNG that claims to be width x height; its pixels never follow.
QByteArray PngHeader(quint32 width, quint32 height) {
  QByteArray chunk("IHDR");
  char be[4];
  qToBigEndian(width, be);
  chunk.append(be, 4);
  qToBigEndian(height, be);
  chunk.append(be, 4);
  // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace 0. The explicit
  // length of 5 keeps the zero bytes, at which a plain C string would end.
  chunk.append("\x08\x02\x00\x00\x00", 5);
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  // Width and height take 4 bytes each and the settings 5, which makes 13. The type already in
  // `chunk` is not counted.
  qToBigEndian(quint32(13), be);
  png.append(be, 4);
  png.append(chunk);
  qToBigEndian(Crc32(chunk), be);
  png.append(be, 4);
  png.append(Chunk("IDAT", QByteArray(16, 'x')));
  return png;
}

QImage Filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32) {
  QImage image(size, format);
  image.fill(colour);
  return image;
}

// Sorted by name, so that lists taken before and after an import can be compared directly.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// Source files go into `dir` and imports into a subfolder of it, so a listing of folder() shows
// nothing but what the importer made. The directory goes away with the fixture after each test.
struct Imports : ::testing::Test {
  QTemporaryDir dir;
  QString folder() const { return dir.filePath(QStringLiteral("Imports")); }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
};

}  // namespace

TEST_F(Imports, LineArtInEveryFormatBecomesAColourablePictureWithIdsNoServerPictureHas) {
  struct Case {
    const char* format;
    const char* name;
  };
  // The last entry holds PNG bytes under a .jpg name: the format has to be found from the content,
  // not from the extension.
  std::vector<Case> cases = {{"png", "grid.png"}, {"jpeg", "grid.jpg"}, {"png", "named-wrongly.jpg"}};
  // WebP support is an optional Qt plugin, so the case runs just where it is installed.
  if (QImageWriter::supportedImageFormats().contains("webp")) cases.push_back({"webp", "grid.webp"});
  std::set<int> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = Write(QString::fromLatin1(c.name), Encode(Grid(), c.format));
    QString error;
    const auto picture = PictureImporter::Import(source, folder(), &error);
    ASSERT_TRUE(picture) << error.toStdString();
    EXPECT_LT(picture->id, 0);
    EXPECT_TRUE(ids.insert(picture->id).second);
    EXPECT_EQ(picture->regionCount, 9);
    EXPECT_FALSE(picture->fromPhoto);
    // The scale is 2048 / 800 = 2.56, so 600 rows become 1536 and (2048 - 1536) / 2 = 256 rows are
    // left over above and below.
    EXPECT_EQ(picture->regions.size(), QSize(2048, 2048));
    // No halo: every pixel of the picture, those under the lines too, belongs to an area; the padding above and
    // below the 800 x 600 picture (rows 0-255 and 1792 on of the canvas) belongs to none and is never filled.
    const QImage regions = picture->regions.convertToFormat(QImage::Format_RGB32);
    // Counted and checked once at the end, since an expectation per pixel could print some four
    // million failures.
    int wrong = 0;
    for (int y = 0; y < regions.height(); ++y)
      for (int x = 0; x < regions.width(); ++x) {
        // RGB32 pixels carry 0xFF in the top byte. Masking it off lets them be compared with plain
        // 0xFFFFFF and 0.
        const QRgb colour = regions.pixel(x, y) & 0xFFFFFFu;
        const bool padding = y < 256 || y >= 1792;
        // White means no area, so padding must be white, and a picture pixel must be neither white
        // nor the black of a line.
        wrong += padding ? colour != 0xFFFFFFu : colour == 0xFFFFFFu || colour == 0;
      }
    EXPECT_EQ(wrong, 0);
    // Stored under the imports folder, and read back the same.
    EXPECT_TRUE(picture->folder.startsWith(folder()));
    // Goes by id through the files on disk, so it proves that the stored copy is complete and not
    // just the object Import returned.
    const auto again = PictureImporter::Load(folder(), picture->id, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->regions.convertToFormat(QImage::Format_RGB32), regions);
  }
  // An import deleted by the person leaves its id taken: its artworks may still name it.
  ASSERT_TRUE(QDir(PictureImporter::FolderOf(folder(), *ids.begin())).removeRecursively());
  QString error;
  const auto next = PictureImporter::Import(dir.filePath("grid.png"), folder(), &error);
  ASSERT_TRUE(next) << error.toStdString();
  // The set is sorted, so begin() is the lowest id so far, whose folder has just been removed.
  // With ids -1, -2 and -3 the next must lie below -3; taking the lowest folder still present and
  // going one down would give -3 again.
  EXPECT_LT(next->id, *ids.begin());
  // The picked files stay as they were.
  EXPECT_EQ(Encode(Grid(), "png").size(), QFile(dir.filePath("grid.png")).size());
}

TEST_F(Imports, APhotoBecomesADrawingOfItsShapes) {
  // Coloured tiles with camera noise, through JPEG.
  QImage photo(900, 600, QImage::Format_RGB32);
  // A fixed seed gives the same noise, and so the same areas, in every run.
  std::uint32_t state = 7;
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      // Six columns of 150 pixels and three rows of 200 give tiles 0 to 17. The top five bits of
      // the state give noise from -16 to 15.
      const int tile = (x / 150) * 3 + y / 200, noise = int(state >> 27) - 16;
      // Different factors spread the tiles over 40 to 239 in each channel: tile 0 is (40, 40, 40),
      // tile 1 is (123, 87, 171).
      const int r = 40 + (tile * 83) % 200, g = 40 + (tile * 47) % 200, b = 40 + (tile * 131) % 200;
      photo.setPixel(x, y, qRgb(std::clamp(r + noise, 0, 255), std::clamp(g + noise, 0, 255), std::clamp(b + noise, 0, 255)));
    }
  QString error;
  const auto picture = PictureImporter::Import(Write("tiles.jpg", Encode(photo, "jpeg")), folder(), &error);
  ASSERT_TRUE(picture) << error.toStdString();
  EXPECT_TRUE(picture->fromPhoto);
  // There are 18 tiles. Noise must not add areas, while up to six may be lost where neighbours
  // merge.
  EXPECT_GE(picture->regionCount, 12);
  EXPECT_LE(picture->regionCount, 18);
  // The outline is lines on white paper, not the photo.
  const QImage outline = picture->outline.convertToFormat(QImage::Format_RGB32);
  int white = 0;
  for (int y = 0; y < outline.height(); y += 4)
    for (int x = 0; x < outline.width(); x += 4) white += (outline.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
  // Every fourth pixel of a 2048 canvas gives 512 x 512 = 262144 samples, of which more than
  // 209715 must be pure white.
  EXPECT_GT(white, 512 * 512 * 8 / 10);
}

TEST_F(Imports, BadInputIsRefusedWithAClearMessageAndLeavesEveryImportAsItWas) {
  QString error;
  const auto kept = PictureImporter::Import(Write("kept.png", Encode(Grid(), "png")), folder(), &error);
  ASSERT_TRUE(kept) << error.toStdString();
  // Both listings are taken while one good import exists, so a refused file that leaves a folder
  // behind or touches the kept one shows up as a difference.
  const QStringList before = Entries(folder());
  const QStringList keptFiles = Entries(kept->folder);
  const QByteArray png = Encode(Grid(), "png");

  struct Case {
    const char* name;
    QByteArray bytes;
    QString message;  // the message, or a part of it
  };
  // The two cut PNGs keep their whole 33 bytes of signature and header, so they count as damaged
  // and not as unknown. huge.png has no real pixel data, so its message must come from the
  // declared size. The last three decode well but hold nothing to colour.
  const std::vector<Case> cases = {
      {"text.png", "not a picture at all", PictureImporter::NotAnImageText},
      {"empty.png", QByteArray(), PictureImporter::NotAnImageText},
      {"truncated.png", png.left(png.size() / 2), PictureImporter::DamagedText},
      {"header-only.png", png.left(60), PictureImporter::DamagedText},
      {"dot.png", Encode(Filled({1, 1}, Qt::black), "png"), QStringLiteral("too small")},
      {"huge.png", PngHeader(20000, 20000), QStringLiteral("too large")},
      {"white.png", Encode(Filled({600, 400}, Qt::white), "png"), PictureImporter::NoAreasText},
      {"black.jpg", Encode(Filled({600, 400}, Qt::black), "jpeg"), PictureImporter::NoAreasText},
      {"alpha-only.png", Encode(Filled({400, 400}, Qt::transparent, QImage::Format_ARGB32), "png"),
       PictureImporter::NoAreasText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the message of the case before could satisfy the check below.
    error.clear();
    EXPECT_FALSE(PictureImporter::Import(Write(QString::fromLatin1(c.name), c.bytes), folder(), &error));
    EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    EXPECT_EQ(Entries(folder()), before);
  }
  error.clear();
  EXPECT_FALSE(PictureImporter::Import(dir.filePath("missing.png"), folder(), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(Entries(folder()), before);
  EXPECT_EQ(Entries(kept->folder), keptFiles);
  EXPECT_TRUE(PictureImporter::Load(folder(), kept->id, &error)) << error.toStdString();
}

TEST_F(Imports, ImportRunsOffTheGuiThreadAndReportsItsOutcome) {
  // The shared object outlives the test, so it is first pointed at this test's own folder.
  PictureImport* import = PictureImport::Shared();
  import->SetFolder(folder());
  // The spies have to be connected before an import starts, or its signal could be missed.
  QSignalSpy imported(import, &PictureImport::imported);
  QSignalSpy failed(import, &PictureImport::failed);

  import->ImportFile(Write("grid.png", Encode(Grid(), "png")));
  // The outcome cannot have been handled yet, as the event loop has not run since the call.
  EXPECT_TRUE(import->Busy());
  ASSERT_TRUE(imported.wait(60000));
  EXPECT_FALSE(import->Busy());
  EXPECT_LT(imported.first().first().toInt(), 0);

  import->ImportFile(Write("white.png", Encode(Filled({300, 300}, Qt::white), "png")));
  ASSERT_TRUE(failed.wait(60000));
  EXPECT_EQ(failed.first().first().toString(), PictureImporter::NoAreasText);
  // The one folder is that of grid.png: the refused picture left none.
  EXPECT_EQ(QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}
