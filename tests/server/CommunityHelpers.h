#pragma once

#include "tests/server/ServerFixture.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// A PNG (or, with format "JPEG", a JPEG) of the given size.
QByteArray ImageBytes(int width, int height, const char* format = "PNG");
// The share of an image's pixels that are nearly black (0 to 1); 1 when it cannot be read.
double DarkShare(const QByteArray& image);
// A multipart/form-data body with text fields and, when `file` is not null, a "file" part as
// the app sends it (file name "file.dat", application/octet-stream).
QByteArray MultipartBody(const QList<QPair<QByteArray, QByteArray>>& fields, const QByteArray* file);
HeaderList MultipartHeaders(const HeaderList& extra = {});
// Every record of a list, following `next` to the end; fails the test when a page fails.
QJsonArray AllPages(const QString& firstUrl, const HeaderList& headers = {}, int* pages = nullptr);
QList<qint64> IdsOf(const QJsonArray& records);
