#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QHttpMultiPart;
class QObject;

namespace engine {

// The fields and files of a form to post. Without files it goes URL-encoded, with at least one
// file as multipart/form-data, parts in the order they were added.
class WebForm {
 public:
  void AddField(const QString& name, const QString& value);
  void AddFile(const QString& name, const QByteArray& data,
               const QString& fileName = QStringLiteral("file.dat"),
               const QByteArray& contentType = "application/octet-stream");

  bool HasFiles() const;
  bool IsEmpty() const { return parts.isEmpty(); }
  // "name=value&..." with everything but unreserved characters percent-encoded.
  QByteArray UrlEncoded() const;
  QHttpMultiPart* MakeMultipart(QObject* parent) const;

 private:
  struct Part {
    QString name;
    QByteArray data;
    bool isFile = false;
    QString fileName;
    QByteArray contentType;
  };
  QList<Part> parts;
};

}  // namespace engine
