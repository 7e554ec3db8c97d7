/*
 * Gathers form parts in order and builds one of two request bodies from them: a percent-encoded
 * string or a multipart object. The caller picks by HasFiles(), because UrlEncoded() leaves out
 * file names and content types. Building changes nothing, so a form can be encoded again.
 */
#include "engine/net/WebForm.h"

#include <QHttpMultiPart>
#include <QUrl>

namespace engine {
namespace {

// Names go inside a quoted header parameter: a quote or a line break there would end the
// parameter or the header early.
QByteArray QuotedParameter(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // The name a"b becomes "a%22b", outer quotes included.
  bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
  return '"' + bytes + '"';
}

}  // namespace

void WebForm::AddField(const QString& name, const QString& value) {
  parts.push_back({name, value.toUtf8(), false, {}, {}});
}

void WebForm::AddFile(const QString& name, const QByteArray& data, const QString& fileName,
                      const QByteArray& contentType) {
  parts.push_back({name, data, true, fileName, contentType});
}

bool WebForm::HasFiles() const {
  for (const Part& part : parts)
    if (part.isFile) return true;
  return false;
}

QByteArray WebForm::UrlEncoded() const {
  QByteArray out;
  for (const Part& part : parts) {
    // Even an empty name and value add "=", so out is empty only before the first part.
    if (!out.isEmpty()) out += '&';
    out += QUrl::toPercentEncoding(part.name) + '=' + part.data.toPercentEncoding();
  }
  return out;
}

// With a null parent the caller owns the result, which must outlive the upload.
QHttpMultiPart* WebForm::MakeMultipart(QObject* parent) const {
  auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
  for (const Part& part : parts) {
    QHttpPart http;
    QByteArray disposition = "form-data; name=" + QuotedParameter(part.name);
    if (part.isFile) {
      disposition += "; filename=" + QuotedParameter(part.fileName);
      http.setRawHeader("Content-Type", part.contentType);
    }
    http.setRawHeader("Content-Disposition", disposition);
    http.setBody(part.data);
    multipart->append(http);
  }
  return multipart;
}

}  // namespace engine
