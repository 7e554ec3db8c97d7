/*
 * Runs the content tool as a separate process and judges it from outside, by exit code, output
 * streams and files written. Each test passes its arguments through one helper that collects the
 * results, and input and output files live in a temporary folder.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    // Starts at a failure value; the helper also uses -1 for a process that crashed and so has no
    // exit code of its own.
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun Content(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets Qt start on a machine without a display; the rest of the
    // environment is passed on unchanged.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(PLUMVALE_CONTENT_BIN, args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace

TEST(CommandLine, HelpListsTheCommands) {
    const ToolRun run = Content({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* command : {"regions", "catalogue", "palettes", "colour", "banner", "avatar"})
        EXPECT_TRUE(run.out.contains(command)) << command;
}

TEST(CommandLine, RegionsWritesAFittedMapAndRefusesBadInput) {
    QTemporaryDir dir;
    QImage art(300, 150, QImage::Format_RGB32);
    art.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter p(&art);
        p.setPen(QPen(Qt::black, 6));
        p.drawEllipse(QPointF(150, 75), 50, 50);
    }
    // Saved under a misleading name: the bytes decide the format.
    ASSERT_TRUE(art.save(dir.filePath("in.dat"), "PNG"));
    const ToolRun ok = Content({"regions", dir.filePath("in.dat"), dir.filePath("out.png")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    // The closed outline splits the paper into the inside and the outside of the circle, hence
    // two.
    EXPECT_TRUE(ok.out.contains("2 regions"));
    // The input is 300 x 150, so a square result shows that the map was fitted to the canvas and
    // not written at the input's size.
    EXPECT_EQ(QImage(dir.filePath("out.png")).size(), QSize(2048, 2048));

    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("these bytes are no image at all");
    junk.close();
    struct Case {
        QStringList args;
        const char* message;
    };
    // Each case pairs its arguments with a fragment expected on the error stream, so a failure for
    // the wrong reason is noticed too.
    for (const Case& c : {Case{{"regions", dir.filePath("junk.png"), dir.filePath("x.png")}, "not a readable image"},
                          Case{{"regions", dir.filePath("missing.png"), dir.filePath("x.png")}, "does not exist"},
                          Case{{"regions", dir.filePath("in.dat")}, "usage"},
                          Case{{"frobnicate"}, "unknown command"}}) {
        const ToolRun bad = Content(c.args);
        EXPECT_NE(bad.exitCode, 0);
        EXPECT_TRUE(bad.err.contains(c.message)) << bad.err.toStdString();
    }
    // The first two cases name this output, and a refused input must not leave a file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}
