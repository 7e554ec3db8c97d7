#include "app/core/FailureReport.h"

#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"

namespace app {

bool FailureReport::Succeeded(const plumvale::WebRequest& request) {
  return request.IsDone() && request.Error() == plumvale::WebRequest::ErrorKind::None &&
         request.StatusCode() == 200;
}

std::optional<VornHttpError> FailureReport::ErrorRecord(const plumvale::WebRequest& request) {
  if (request.StatusCode() == 0 || request.Body().isEmpty()) return std::nullopt;
  return plumvale::JsonReader::Read<VornHttpError>(request.Body());
}

std::optional<QString> FailureReport::Message(const plumvale::WebRequest& request) {
  auto record = ErrorRecord(request);
  if (!record) return std::nullopt;
  return record->GetError();
}

bool FailureReport::Show(const plumvale::WebRequest& request) {
  const auto message = Message(request);
  engine::Log::Error(QStringLiteral("%1 %2 failed: %3")
                         .arg(request.GetMethod() == plumvale::WebRequest::Method::Get ? QStringLiteral("GET")
                                                                                       : QStringLiteral("request"),
                              request.Url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                              request.StatusCode() ? QStringLiteral("status %1").arg(request.StatusCode())
                                                   : request.ErrorText()));
  if (auto* ui = VornUIUtilites::Instance())
    ui->ShowDialogue(false, {}, message.value_or(QString()), QStringLiteral("OK"), {}, nullptr);
  return false;
}

}  // namespace app
