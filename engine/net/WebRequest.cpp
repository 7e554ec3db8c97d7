#include "engine/net/WebRequest.h"

#include <algorithm>

#include <QFutureWatcher>
#include <QAbstractNetworkCache>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "engine/io/AtomicFileWriter.h"

namespace engine {
namespace {

struct Decoded {
  std::optional<Texture> texture;
  QString error;
};

bool LooksLikeMpegAudio(const QByteArray& bytes) {
  if (bytes.startsWith("ID3")) return true;
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

// The body length a network answer announced, or -1 where the received bytes need not match it:
// answers Qt decompressed, answers from the cache, answers without a length.
qint64 AnnouncedLength(const QNetworkReply& reply) {
  if (!reply.hasRawHeader("Content-Length") || reply.hasRawHeader("Content-Encoding") ||
      reply.attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
    return -1;
  bool ok = false;
  const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
  return ok ? length : -1;
}

QString Size(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, bytes % 1024 == 0 ? 0 : 1); }

bool IsHttp(const QUrl& url) {
  return url.scheme().compare("http", Qt::CaseInsensitive) == 0 ||
         url.scheme().compare("https", Qt::CaseInsensitive) == 0;
}

}  // namespace

WebRequest::WebRequest(Method m, const QUrl& address, QObject* parent)
    : QObject(parent), method(m), url(address), timeouts(NetworkAccess::DefaultTimeouts()) {}

WebRequest::~WebRequest() { DropReply(); }

void WebRequest::SetHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& header : headers)
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
      header.second = value;
      return;
    }
  headers.push_back({name, value});
}

void WebRequest::SetCache(Cache value) { cache = value; }
void WebRequest::SetTimeouts(NetworkAccess::Timeouts value) { timeouts = value; }

void WebRequest::SetForm(const WebForm& value) {
  form = value;
  hasBody = false;
}

void WebRequest::SetBody(const QByteArray& bytes, const QByteArray& contentType) {
  requestBody = bytes;
  requestContentType = contentType;
  hasBody = true;
  form = WebForm();
}

void WebRequest::SetJsonBody(const QByteArray& json) { SetBody(json, "application/json"); }

void WebRequest::DownloadTexture(FilterMode filter) {
  download = Download::Texture;
  textureFilter = filter;
}

void WebRequest::DownloadAudioClip() { download = Download::AudioClip; }

void WebRequest::DownloadFile(const QString& path) {
  download = Download::File;
  filePath = path;
}

void WebRequest::SetMaxBytes(qint64 bytes) { maxBytes = bytes; }

qint64 WebRequest::MaxBytes() const { return maxBytes >= 0 ? maxBytes : DefaultMaxBytes(download); }

qint64 WebRequest::DefaultMaxBytes(Download kind) {
  constexpr qint64 MiB = 1024 * 1024;
  switch (kind) {
    // The largest JSON answers are list pages (72 picture records, a gallery page): tens of KiB.
    case Download::Body: return 8 * MiB;
    // Line art, region maps and photos as PNG or JPEG: a 4096 x 4096 region map is a few MiB.
    case Download::Texture: return 32 * MiB;
    // A music track: 13 minutes at 320 kbit/s, over half an hour at 128 kbit/s.
    case Download::AudioClip: return 32 * MiB;
    // A tutorial video on the disk: over 20 minutes of 720p at 3 Mbit/s.
    case Download::File: return 512 * MiB;
  }
  return 8 * MiB;
}

void WebRequest::OnAnswer(QObject* context, std::function<void(WebRequest&)> answerHandler) {
  handlerContext = context;
  handlerHasContext = context != nullptr;
  handler = std::move(answerHandler);
  handlerAttached = static_cast<bool>(handler);
}

void WebRequest::DetachAnswerHandler() {
  handlerAttached = false;
  handler = nullptr;
  handlerContext = nullptr;
  handlerHasContext = false;
}

bool WebRequest::IsSuccess() const {
  return done && errorKind == ErrorKind::None && statusCode >= 200 && statusCode < 300;
}

QByteArray WebRequest::ResponseHeader(const QByteArray& name) const {
  for (const auto& header : responseHeaders)
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
  return {};
}

void WebRequest::Send() {
  if (sent || done) return;
  sent = true;
  if (!url.isValid() || url.isRelative()) {
    Complete(ErrorKind::Network, QStringLiteral("not a complete address: %1").arg(url.toString()));
    return;
  }
  if (download == Download::File) {
    file = std::make_unique<AtomicFileWriter>(filePath);
    if (!file->Open()) {
      const QString reason = file->Error();
      file.reset();
      Complete(ErrorKind::File, reason);
      return;
    }
  }

  QNetworkRequest request(url);
  const bool multipart = !form.IsEmpty() && form.HasFiles();
  for (const auto& [name, value] : headers) {
    // A multipart body needs the boundary in its Content-Type; a bare "multipart/form-data" set
    // by the caller would leave the server unable to find the parts.
    if (multipart && name.compare("Content-Type", Qt::CaseInsensitive) == 0) continue;
    request.setRawHeader(name, value);
  }
  // Fallback keeps its answers itself (KeepForFallback).
  if (cache != Cache::Allowed) {
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  }

  QNetworkAccessManager& manager = NetworkAccess::Manager();
  switch (method) {
    case Method::Get: reply = manager.get(request); break;
    case Method::Delete: reply = manager.deleteResource(request); break;
    case Method::Post:
      if (multipart) {
        QHttpMultiPart* parts = form.MakeMultipart(nullptr);
        reply = manager.post(request, parts);
        parts->setParent(reply);
      } else if (!form.IsEmpty()) {
        if (!request.hasRawHeader("Content-Type"))
          request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = manager.post(request, form.UrlEncoded());
      } else {
        if (hasBody && !request.hasRawHeader("Content-Type"))
          request.setHeader(QNetworkRequest::ContentTypeHeader, requestContentType);
        reply = manager.post(request, requestBody);
      }
      break;
  }

  timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, &WebRequest::OnTimeout);
  timer->start(timeouts.connectMs);

  auto moved = [this] { Touch(timeouts.transferMs); };
  connect(reply, &QNetworkReply::requestSent, this, moved);
  connect(reply, &QNetworkReply::uploadProgress, this, moved);
  // An answer that announces more than its limit is not waited for.
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    Touch(timeouts.transferMs);
    bool ok = false;
    const qint64 announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    if (ok) StopIfTooLarge(announced, true);
  });
  // Qt throttles downloadProgress and may skip it altogether when the data comes in one burst,
  // so progress is also counted from what arrives.
  connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    Touch(timeouts.transferMs);
    UpdateProgress(received, total);
  });
  // What has arrived is counted as it comes (Qt keeps an unread answer in memory without end),
  // so an endless or oversized answer is stopped at its limit.
  connect(reply, &QNetworkReply::readyRead, this, [this] {
    Touch(timeouts.transferMs);
    const qint64 received = bytesWritten + reply->bytesAvailable();
    if (StopIfTooLarge(received, false)) return;
    UpdateProgress(received, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    if (file) WriteToFile();
  });
  connect(reply, &QNetworkReply::finished, this, &WebRequest::OnReplyFinished);
}

void WebRequest::Touch(int intervalMs) {
  connected = true;
  if (timer && !done) timer->start(intervalMs);
}

void WebRequest::UpdateProgress(qint64 received, qint64 total) {
  // Below 1 until the answer is complete: a compressed answer can outgrow its Content-Length.
  if (total > 0 && !done)
    progress = std::clamp(static_cast<float>(received) / static_cast<float>(total), progress, 0.99f);
}

void WebRequest::WriteToFile() {
  const QByteArray chunk = reply->readAll();
  bytesWritten += chunk.size();
  if (file->Write(chunk)) return;
  // A download that cannot be kept is not worth the rest of its bytes.
  const QString reason = file->Error();
  DropReply();
  Complete(ErrorKind::File, reason);
}

bool WebRequest::StopIfTooLarge(qint64 size, bool announced) {
  const qint64 limit = MaxBytes();
  if (size <= limit || done) return false;
  if (reply) {
    statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    responseHeaders = reply->rawHeaderPairs();
  }
  DropReply();
  body.clear();
  Complete(ErrorKind::TooLarge,
           announced ? QStringLiteral("the answer announced %1, more than the %2 allowed for it").arg(Size(size), Size(limit))
                     : QStringLiteral("the answer grew past the %1 allowed for it and was stopped").arg(Size(limit)));
  return true;
}

void WebRequest::OnTimeout() {
  if (done) return;
  timedOut = true;
  DropReply();
  Complete(ErrorKind::TimedOut,
           connected ? QStringLiteral("no data for %1 ms").arg(timeouts.transferMs)
                     : QStringLiteral("no connection within %1 ms").arg(timeouts.connectMs));
}

void WebRequest::Abort() {
  if (done) return;
  DropReply();
  Complete(ErrorKind::Aborted, QStringLiteral("aborted"));
}

void WebRequest::DropReply() {
  if (timer) timer->stop();
  file.reset();  // an uncommitted save file discards what it held
  if (!reply) return;
  QNetworkReply* r = std::exchange(reply, nullptr);
  disconnect(r, nullptr, this, nullptr);
  r->abort();
  r->deleteLater();
}

void WebRequest::OnReplyFinished() {
  if (timer) timer->stop();
  QNetworkReply* r = std::exchange(reply, nullptr);
  r->deleteLater();
  disconnect(r, nullptr, this, nullptr);

  statusCode = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  reasonPhrase = r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  responseHeaders = r->rawHeaderPairs();
  fromCache = r->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
  qint64 received = bytesWritten + r->bytesAvailable();
  if (StopIfTooLarge(received, false)) return;
  QString fileError;
  if (file) {
    if (!file->Write(r->readAll())) fileError = file->Error();
  } else {
    body = r->readAll();
  }
  if (!IsHttp(url) && r->error() == QNetworkReply::NoError) {
    statusCode = 200;
    reasonPhrase = QStringLiteral("OK");
  }

  ErrorKind kind = ErrorKind::None;
  QString text;
  if (statusCode >= 400) {
    kind = ErrorKind::Http;
    text = QStringLiteral("HTTP %1 %2").arg(statusCode).arg(reasonPhrase);
  } else if (r->error() != QNetworkReply::NoError) {
    // Also a connection that broke after the status line: the answer is not whole.
    kind = ErrorKind::Network;
    text = r->errorString();
  } else if (const qint64 expected = AnnouncedLength(*r); expected >= 0 && received != expected) {
    // Qt now and then takes a connection closed early for the end of the answer.
    kind = ErrorKind::Network;
    text = QStringLiteral("the answer ended after %1 of %2 bytes").arg(received).arg(expected);
  }
  if (file) {
    std::unique_ptr<AtomicFileWriter> saving = std::move(file);
    if (kind == ErrorKind::None && (!fileError.isEmpty() || !saving->Commit())) {
      kind = ErrorKind::File;
      text = fileError.isEmpty() ? saving->Error() : fileError;
    }
  }
  if (kind == ErrorKind::None) progress = 1;

  if (kind == ErrorKind::None && download == Download::AudioClip) {
    if (LooksLikeMpegAudio(body)) audioClip = body;
    else decodeError = QStringLiteral("the answer is not MPEG audio");
  }

  if (kind == ErrorKind::None && download == Download::Texture) {
    decoding = true;
    auto* watcher = new QFutureWatcher<Decoded>(this);
    connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher] {
      watcher->deleteLater();
      if (done) return;  // aborted while decoding
      decoding = false;
      Decoded result = watcher->result();
      if (result.texture) result.texture->SetFilter(textureFilter);
      texture = std::move(result.texture);
      decodeError = result.error;
      Complete(ErrorKind::None, {});
    });
    watcher->setFuture(QtConcurrent::run([bytes = body] {
      Decoded result;
      result.texture = Texture::Decode(bytes, &result.error);
      return result;
    }));
    return;
  }
  Complete(kind, text);
}

// Answers kept for Cache::Fallback live in the response cache under an address of their own: Qt
// looks its own requests up there too, and when one of them gets a 5xx for an address the cache
// holds, it now and then answers with the error's body and the kept one run together.
QUrl WebRequest::FallbackKey() const { return QUrl(QStringLiteral("fallback:") + url.toString(QUrl::RemoveFragment)); }

bool WebRequest::IsFallbackCandidate() const {
  return cache == Cache::Fallback && method == Method::Get && download == Download::Body && IsHttp(url);
}

void WebRequest::KeepForFallback() {
  QAbstractNetworkCache* store = NetworkAccess::Manager().cache();
  if (!store || !IsFallbackCandidate() || fromCache) return;
  QNetworkCacheMetaData meta;
  meta.setUrl(FallbackKey());
  meta.setSaveToDisk(true);
  meta.setRawHeaders(responseHeaders);
  meta.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, statusCode},
                      {QNetworkRequest::HttpReasonPhraseAttribute, reasonPhrase}});
  if (QIODevice* device = store->prepare(meta)) {
    device->write(body);
    store->insert(device);
  }
}

bool WebRequest::TakeKeptAnswer(ErrorKind kind) {
  const bool noAnswer = kind == ErrorKind::Network || kind == ErrorKind::TimedOut ||
                        (kind == ErrorKind::Http && statusCode >= 500);
  QAbstractNetworkCache* store = NetworkAccess::Manager().cache();
  if (!noAnswer || !store || !IsFallbackCandidate()) return false;
  const QNetworkCacheMetaData meta = store->metaData(FallbackKey());
  const std::unique_ptr<QIODevice> kept(store->data(FallbackKey()));
  const int status = meta.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!meta.isValid() || !kept || status < 200 || status >= 300 || kept->size() > MaxBytes()) return false;
  statusCode = status;
  reasonPhrase = meta.attributes().value(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  responseHeaders = meta.rawHeaders();
  body = kept->readAll();
  fromCache = true;
  progress = 1;
  return true;
}

void WebRequest::Complete(ErrorKind kind, const QString& text) {
  if (done) return;
  // The error text stays: it says why the kept answer stands in.
  if (TakeKeptAnswer(kind)) kind = ErrorKind::None;
  if (kind == ErrorKind::None && !fromCache && statusCode >= 200 && statusCode < 300) KeepForFallback();
  done = true;
  decoding = false;
  if (timer) timer->stop();
  errorKind = kind;
  errorText = text;
  if (kind == ErrorKind::Aborted || kind == ErrorKind::TimedOut) {
    texture.reset();
    audioClip.reset();
  }

  // Either of these may delete this request; nothing of it is touched after that.
  QPointer<WebRequest> self(this);
  emit Finished();
  if (!self || !handlerAttached) return;
  std::function<void(WebRequest&)> answer = std::move(handler);
  handler = nullptr;
  handlerAttached = false;
  if (handlerHasContext && handlerContext.isNull()) return;  // its owner is gone
  if (answer) answer(*this);
}

}  // namespace engine
