/*
 * Checks how TutorialFileName::For turns a tutorial's name and address into the name of its cache
 * file. The name gives the readable start and the address keeps equal names apart. The result must
 * be a plain file name whatever the backend sends, and the same for the same input, because it is
 * worked out again to find the file later.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "app/media/TutorialFileName.h"

using app::TutorialFileName;

// Names come from the backend: whatever they hold, the file lands directly in the folder.
TEST(TutorialFileNameTest, EveryNameStaysAPlainFileInTheFolder) {
  // The folder need not exist: paths are just put together and taken apart as text.
  const QString folder = QStringLiteral("/data/plumvale");
  const QString names[] = {
      QStringLiteral(".."),
      QStringLiteral("../../etc/passwd"),
      QStringLiteral("..\\..\\windows\\system32"),
      QStringLiteral("C:\\Users\\x"),
      QStringLiteral("C:tutorial"),
      QStringLiteral("a/b/c"),
      QStringLiteral("/absolute"),
      QString::fromUtf16(u"nul\0byte", 8),
      QStringLiteral("line\nbreak"),
      QStringLiteral(" . "),
      QString(),
      QString(300, QLatin1Char('x')),
      QString(200, QChar(0x00e9)) + QStringLiteral("/.."),
      QStringLiteral("Your First Fill"),
  };
  QSet<QString> seen;
  for (const QString& name : names) {
    // The address ends in the name too, so each entry has its own address and must get its own
    // file.
    const QString file = TutorialFileName::For(name, QStringLiteral("http://host/media/tutorials/") + name);
    const QFileInfo info(QDir(folder).filePath(file));
    EXPECT_EQ(info.absolutePath(), folder) << name.toStdString();
    EXPECT_EQ(info.fileName(), file) << name.toStdString();
    EXPECT_FALSE(file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || file.contains(QLatin1Char(':')) ||
                 file.contains(QChar(0)))
        << file.toStdString();
    // A leading dot would hide the file on Unix-like systems.
    EXPECT_FALSE(file.startsWith(QLatin1Char('.'))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QLatin1String(".mp4"))) << file.toStdString();
    // Of the 13 extra characters the dash takes one and ".mp4" four, which leaves eight for the
    // part between them.
    EXPECT_LE(file.size(), TutorialFileName::MaxNameLength + 13) << file.toStdString();
    seen.insert(file);
  }
  EXPECT_EQ(seen.size(), qsizetype(std::size(names))) << "no two of these share a file";
  EXPECT_TRUE(TutorialFileName::For(QStringLiteral("Your First Fill"), QStringLiteral("http://h/1.mp4"))
                  .startsWith(QLatin1String("Your First Fill-")));
  // An empty name falls back to a fixed word, so the file still has a readable start.
  EXPECT_TRUE(TutorialFileName::For(QString(), QStringLiteral("http://h/1.mp4")).startsWith(QLatin1String("tutorial-")));
}

TEST(TutorialFileNameTest, TutorialsOfOneNameKeepFilesOfTheirOwn) {
  const QString a = TutorialFileName::For(QStringLiteral("Basics"), QStringLiteral("http://h/media/tutorials/1.mp4"));
  const QString b = TutorialFileName::For(QStringLiteral("Basics"), QStringLiteral("http://h/media/tutorials/2.mp4"));
  EXPECT_NE(a, b);
  EXPECT_EQ(a, TutorialFileName::For(QStringLiteral("Basics"), QStringLiteral("http://h/media/tutorials/1.mp4")))
      << "the same tutorial finds its file again";
}
