#include "content/ImageFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <png.h>

#include <vector>

namespace content {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Line art and region maps are long runs of one value, which the "sub" filter turns into zeros: with it alone and
// zlib's fastest level, writing takes a fraction of the time of libpng's default search over every filter, for
// files barely larger. Grey and opaque pictures are written as such, anything else with its alpha.
QByteArray EncodePngFast(const QImage& source) {
    const bool grey = source.format() == QImage::Format_Grayscale8;
    const bool alpha = !grey && source.hasAlphaChannel();
    const QImage image = grey ? source
                              : source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    std::vector<png_bytep> rows(std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) rows[std::size_t(y)] = const_cast<png_bytep>(image.constScanLine(y));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, AppendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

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

QImage ToRgb32(const QImage& image) {
    if (image.format() != QImage::Format_Grayscale8) return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = image.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = qRgb(in[x], in[x], in[x]);
    }
    return out;
}

QByteArray EncodePng(const QImage& image, PngCompression compression) {
    if (image.isNull()) return {};
    if (compression == PngCompression::Fast) return EncodePngFast(image);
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
