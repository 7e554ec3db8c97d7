/*
 * Moves pictures between files, byte arrays and QImage, and reports failures through a result and
 * an optional error text. Both loaders end in ReadFrom; on the way out, SavePng encodes with
 * EncodePng and hands the bytes to SaveBytes, which does the writing for any kind of data.
 */
#include "content/ImageFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "engine/gfx/PngEncoder.h"

namespace content {

namespace {

// The reader's device must stay open until this returns, since the pixels are decoded here. The
// text in what names the source in the error message.
std::optional<QImage> ReadFrom(QImageReader& reader, const QString& what, QString* error) {
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error) *error = QStringLiteral("%1 is not a readable image: %2").arg(what, reader.errorString());
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<QImage> LoadImageFile(const QString& path, QString* error) {
    // Checked first so that a missing path or a folder gets its own message instead of a
    // decoder's.
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("%1 does not exist or is not a file").arg(path);
        return std::nullopt;
    }
    QImageReader reader(path);
    return ReadFrom(reader, path, error);
}

std::optional<QImage> DecodeImage(const QByteArray& bytes, QString* error) {
    // QBuffer wants a non-const array. The copy is cheap, as QByteArray shares its data until one
    // side changes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return ReadFrom(reader, QStringLiteral("The data"), error);
}

QImage ToRgb32(const QImage& image) {
    if (image.format() != QImage::Format_Grayscale8) return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = image.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // A grey of 128 becomes 0xff808080: the same value in all three channels, with full alpha.
        for (int x = 0; x < image.width(); ++x) line[x] = qRgb(in[x], in[x], in[x]);
    }
    return out;
}

QByteArray EncodePng(const QImage& image, PngCompression compression) {
    // The empty array is also how SavePng recognises a failed encoding.
    if (image.isNull()) return {};
    // Line art and region maps are long runs of one value, which the "sub" filter turns into zeros: with it
    // alone and zlib's fastest level, writing takes a fraction of the time of the full filter search, and matching
    // runs only takes a fraction again.
    if (compression == PngCompression::Fast)
        return engine::PngEncoder::Encode(
            image, {engine::PngEncoder::Filter::Sub, 1, true, engine::PngEncoder::Channels::AsImage});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0);  // zlib's best
    writer.write(image);
    return bytes;
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // JPEG stores no alpha channel, so an image that has one is converted first.
    writer.write(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image);
    return bytes;
}

bool SaveBytes(const QByteArray& bytes, const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error) *error = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(path);
    // The order matters: commit is reached only after a complete write. If opening or writing
    // fails, QSaveFile drops its temporary file and an existing file at path keeps its old
    // contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool SavePng(const QImage& image, const QString& path, QString* error, PngCompression compression) {
    if (image.isNull()) {
        if (error) *error = QStringLiteral("Refusing to write an empty image to %1").arg(path);
        return false;
    }
    const QByteArray bytes = EncodePng(image, compression);
    if (bytes.isEmpty()) {
        if (error) *error = QStringLiteral("Cannot encode %1 as PNG").arg(path);
        return false;
    }
    return SaveBytes(bytes, path, error);
}

}  // namespace content
