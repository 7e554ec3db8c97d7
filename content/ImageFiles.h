#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Reading and writing the picture files of the content tools, with clear errors instead of null images.
namespace content {

// Decodes by content, never by file name, so a renamed JPEG still reads and a text file named .png is refused.
std::optional<QImage> LoadImageFile(const QString& path, QString* error);
std::optional<QImage> DecodeImage(const QByteArray& bytes, QString* error);

// Writes atomically (QSaveFile) and creates missing parent folders. Fast favours speed over file size, which matters
// for the large generated pictures; Small is for assets kept around.
enum class PngCompression { Fast, Small };
bool SavePng(const QImage& image, const QString& path, QString* error, PngCompression compression = PngCompression::Fast);
QByteArray EncodePng(const QImage& image, PngCompression compression = PngCompression::Fast);
// The image as opaque Format_RGB32. Grey images are expanded by hand: Qt converts them through a colour transform
// that costs more than drawing a whole picture.
QImage ToRgb32(const QImage& image);
QByteArray EncodeJpeg(const QImage& image, int quality = 88);
bool SaveBytes(const QByteArray& bytes, const QString& path, QString* error);

}  // namespace content
