#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "engine/gfx/Texture.h"

class QObject;

namespace engine {
class WebRequest;
}

namespace app {

// Fetches the preview of one list cell: from the image cache when it holds the address, else
// from the network (and then into the cache). One load at a time: a new one, Abort() or the
// loader's end gives up the download in flight, whose answer then reaches nobody.
class PreviewLoader {
 public:
  enum class Cache { Use, Skip };
  // The picture, or none when it could not be had; called once per load, never for an abort.
  using Done = std::function<void(const std::optional<engine::Texture>&)>;

  explicit PreviewLoader(QObject* owner) : owner(owner) {}
  ~PreviewLoader();
  PreviewLoader(const PreviewLoader&) = delete;
  PreviewLoader& operator=(const PreviewLoader&) = delete;

  // A cached picture is handed over before Load returns.
  void Load(const QString& address, Cache cache, Done done);
  void Abort();
  bool IsLoading() const;

 private:
  QObject* owner;
  QPointer<engine::WebRequest> request;
};

}  // namespace app
