#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "engine/gfx/Texture.h"
#include "engine/net/NetworkAccess.h"
#include "engine/net/WebForm.h"

class QNetworkReply;
class QTimer;

namespace engine {

class AtomicFileWriter;

// One HTTP exchange over the app's shared network access: set it up, Send(), then wait for it
// (co_await it in a routine, connect to Finished(), or give an answer handler). It is done once
// the answer is complete, failed, timed out or aborted, and once a texture download has been
// decoded (off the GUI thread). An aborted request never reports success; deleting a request in
// flight aborts it silently.
class WebRequest : public QObject {
  Q_OBJECT

 public:
  enum class Method { Get, Post, Delete };
  // Allowed: normal HTTP caching. Off: always from the network, and the answer is not stored.
  // Fallback: always from the network and the answer stored; when no answer comes (no
  // connection, a time-out, a status of 500 or above), the last stored one stands in, with
  // IsFromCache() set and ErrorText() saying why the network gave none. Fallback applies to
  // plain bodies fetched with GET.
  enum class Cache { Allowed, Off, Fallback };
  enum class ErrorKind {
    None,      // an answer with a status below 400 arrived whole
    Network,   // no answer, or the connection broke before the answer was complete
    Http,      // the server answered with a status of 400 or above; the body is kept
    Aborted,   // Abort() was called
    TimedOut,  // a connect or transfer time-out ran out
    File,      // a file download could not be written
    TooLarge,  // the answer was (or announced it would be) larger than its limit; nothing of it is kept
  };
  enum class Download { Body, Texture, AudioClip, File };

  WebRequest(Method method, const QUrl& url, QObject* parent = nullptr);
  ~WebRequest() override;

  // Setting up; only before Send().
  void SetHeader(const QByteArray& name, const QByteArray& value);
  void SetCache(Cache cache);
  void SetTimeouts(NetworkAccess::Timeouts timeouts);
  void SetForm(const WebForm& form);
  void SetBody(const QByteArray& body, const QByteArray& contentType);
  // The text as UTF-8 with "Content-Type: application/json".
  void SetJsonBody(const QByteArray& json);
  // The body is decoded into a texture with the given sampling once it has arrived.
  void DownloadTexture(FilterMode filter);
  // The body is kept as an MPEG audio clip (ID3-tagged or starting with a frame header).
  void DownloadAudioClip();
  // The body is streamed to `path`, which is replaced only when the whole answer arrived with a
  // status below 400; otherwise an earlier file stays as it was.
  void DownloadFile(const QString& path);
  // The most bytes the answer's body may have; past them the request is stopped at once and ends
  // as TooLarge. Unless set, the limit of its download kind (DefaultMaxBytes).
  void SetMaxBytes(qint64 bytes);
  qint64 MaxBytes() const;
  // Bodies and clips are held in memory whole, textures twice over (encoded, then decoded), so
  // their limits guard memory; a file download goes to the disk as it arrives and its limit
  // guards the disk.
  static qint64 DefaultMaxBytes(Download kind);

  // Called once when the request is done (from within Abort() for an abort), as long as
  // `context` lives and the handler has not been detached. Replaces an earlier handler.
  void OnAnswer(QObject* context, std::function<void(WebRequest&)> handler);
  void DetachAnswerHandler();

  void Send();
  // Ends the request at once as Aborted (also before Send()). Nothing happens once it is done.
  void Abort();

  bool IsSent() const { return sent; }
  bool IsDone() const { return done; }
  // Done with ErrorKind::None and a status from 200 to 299.
  bool IsSuccess() const;
  Method GetMethod() const { return method; }
  QUrl Url() const { return url; }

  // 0 until an answer's status line arrived. A local file that reads answers 200.
  int StatusCode() const { return statusCode; }
  QString ReasonPhrase() const { return reasonPhrase; }
  QByteArray ResponseHeader(const QByteArray& name) const;
  QByteArray Body() const { return body; }
  QString Text() const { return QString::fromUtf8(body); }
  ErrorKind Error() const { return errorKind; }
  QString ErrorText() const { return errorText; }
  // 0 to 1 as the answer's body arrives (when its length is known); 1 once it is whole.
  float DownloadProgress() const { return progress; }
  bool IsFromCache() const { return fromCache; }

  // The decoded texture of a texture download; none when the body is not an image.
  const std::optional<Texture>& GetTexture() const { return texture; }
  // The clip of an audio download; none when the body is not MPEG audio.
  const std::optional<QByteArray>& GetAudioClip() const { return audioClip; }
  // Why the body did not decode as the asked-for texture or clip.
  QString DecodeError() const { return decodeError; }

 signals:
  void Finished();

 private:
  void OnReplyFinished();
  void OnTimeout();
  void Touch(int intervalMs);
  void UpdateProgress(qint64 received, qint64 total);
  void WriteToFile();
  // Ends the request as TooLarge when `size` bytes pass the limit; true when it did.
  bool StopIfTooLarge(qint64 size, bool announced);
  void Complete(ErrorKind kind, const QString& text);
  // For Cache::Fallback: keeps a whole answer in the response cache, and takes the kept one
  // when the network gave none; true when it did.
  bool IsFallbackCandidate() const;
  QUrl FallbackKey() const;
  void KeepForFallback();
  bool TakeKeptAnswer(ErrorKind kind);
  void DropReply();

  Method method;
  QUrl url;
  QList<QPair<QByteArray, QByteArray>> headers;
  Cache cache = Cache::Allowed;
  NetworkAccess::Timeouts timeouts;
  WebForm form;
  bool hasBody = false;
  QByteArray requestBody;
  QByteArray requestContentType;
  Download download = Download::Body;
  FilterMode textureFilter = FilterMode::Bilinear;
  QString filePath;
  qint64 maxBytes = -1;  // -1: the download kind's limit

  QPointer<QObject> handlerContext;
  bool handlerHasContext = false;
  bool handlerAttached = false;
  std::function<void(WebRequest&)> handler;

  QNetworkReply* reply = nullptr;
  QTimer* timer = nullptr;
  std::unique_ptr<AtomicFileWriter> file;
  qint64 bytesWritten = 0;  // of a file download, already moved to the file
  bool connected = false;
  bool timedOut = false;
  bool sent = false;
  bool done = false;
  bool decoding = false;

  int statusCode = 0;
  QString reasonPhrase;
  QList<QPair<QByteArray, QByteArray>> responseHeaders;
  QByteArray body;
  ErrorKind errorKind = ErrorKind::None;
  QString errorText;
  float progress = 0;
  bool fromCache = false;
  std::optional<Texture> texture;
  std::optional<QByteArray> audioClip;
  QString decodeError;
};

}  // namespace engine
