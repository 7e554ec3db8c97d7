/*
 * Loads one preview at a time, trying in turn an empty address, the image cache and the network.
 * The first two can call `done` before Load returns; a download calls it later from the answer
 * handler. The request pointer doubles as the loading flag, so it is cleared before `done` runs.
 */
#include "app/challenges/screens/PreviewLoader.h"

#include <utility>

#include "app/catalogue/VornImageCacheManager.h"
#include "app/core/AppSettings.h"
#include "app/core/VornUtils.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace app {

PreviewLoader::~PreviewLoader() { Abort(); }

bool PreviewLoader::IsLoading() const { return !request.isNull(); }

void PreviewLoader::Abort() {
  if (!request) return;
  engine::WebRequest* old = std::exchange(request, nullptr);
  // Detached before the abort, so that giving up a download cannot reach the handler and report a
  // failure to the cell.
  old->DetachAnswerHandler();
  old->Abort();
  old->deleteLater();
}

void PreviewLoader::Load(const QString& address, Cache cache, Done done) {
  Abort();
  if (address.isEmpty()) {
    if (done) done(std::nullopt);
    return;
  }
  VornImageCacheManager* images = VornImageCacheManager::Instance();
  if (cache == Cache::Use && images && images->DoesImageExistWithUrl(address)) {
    // The cache may list the address and still yield no image; the load then falls through to the
    // network.
    if (auto cached = images->GetImageFromCache(address, VornUtils::GetImageSizeAccordingToScreenSize())) {
      if (done) done(cached);
      return;
    }
  }
  request = new engine::WebRequest(engine::WebRequest::Method::Get, QUrl(AppSettings::Current().Resolve(address)), owner);
  request->SetCache(engine::WebRequest::Cache::Off);
  request->DownloadTexture(engine::FilterMode::Bilinear);
  // The address is captured by value, since the caller's string may be gone when the answer comes.
  // The captured `this` stays valid because the destructor's Abort detaches the handler.
  request->OnAnswer(owner, [this, address, cache, done = std::move(done)](engine::WebRequest& answer) {
    answer.deleteLater();
    if (request == &answer) request = nullptr;
    std::optional<engine::Texture> picture;
    // A 200 answer whose bytes did not decode to a texture counts as a failure too.
    if (answer.StatusCode() == 200 && answer.GetTexture()) picture = answer.GetTexture();
    if (!picture) {
      engine::Log::Warning(QStringLiteral("challenges: preview %1 did not load: %2")
                               .arg(address, answer.ErrorText().isEmpty() ? answer.DecodeError() : answer.ErrorText()));
    } else if (cache == Cache::Use) {
      // Kept as the bytes that came, on the cache's writer thread.
      if (VornImageCacheManager* images = VornImageCacheManager::Instance())
        images->SaveEncodedImageWithUrl(address, answer.Body());
    }
    if (done) done(picture);
  });
  request->Send();
}

}  // namespace app
