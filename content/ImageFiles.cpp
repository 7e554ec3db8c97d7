#include "content/ImageFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace content {

namespace {

// Qt maps PNG quality q to zlib level (100 - q) * 9 / 91; 78 gives level 2, several times faster than the default
// and costing little size on flat line art.
int QualityFor(PngCompression compression) { return compression == PngCompression::Fast ? 78 : 0; }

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
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("%1 does not exist or is not a file").arg(path);
        return std::nullopt;
    }
    QImageReader reader(path);
    return ReadFrom(reader, path, error);
}

std::optional<QImage> DecodeImage(const QByteArray& bytes, QString* error) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return ReadFrom(reader, QStringLiteral("The data"), error);
}

QByteArray EncodePng(const QImage& image, PngCompression compression) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(QualityFor(compression));
    writer.write(image);
    return bytes;
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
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
