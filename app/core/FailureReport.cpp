/*
 * Judges whether a backend request succeeded and turns a failed one into a log line and a popup.
 * Show takes its text from Message, which reads the error record out of the body. Show does not
 * test for success itself, so callers ask Succeeded first.
 */
#include "app/core/FailureReport.h"

#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"

namespace app {

bool FailureReport::Succeeded(const engine::WebRequest& request) {
  // All three must hold: a 200 whose body was cut short carries an error kind and so fails here.
  return request.IsDone() && request.Error() == engine::WebRequest::ErrorKind::None &&
         request.StatusCode() == 200;
}

std::optional<VornHttpError> FailureReport::ErrorRecord(const engine::WebRequest& request) {
  // Status 0 means that no answer came, so there is no body to parse.
  if (request.StatusCode() == 0 || request.Body().isEmpty()) return std::nullopt;
  return engine::JsonReader::Read<VornHttpError>(request.Body());
}

std::optional<QString> FailureReport::Message(const engine::WebRequest& request) {
  auto record = ErrorRecord(request);
  if (!record) return std::nullopt;
  return record->GetError();
}

namespace {

// The status, and what went wrong when the status does not say it (an answer cut short or over
// its size limit after a 200).
QString Reason(const engine::WebRequest& request) {
  if (!request.StatusCode()) return request.ErrorText();
  QString reason = QStringLiteral("status %1").arg(request.StatusCode());
  // A plain 404 gives "status 404", while a 200 cut short gives "status 200, " followed by the
  // error text.
  if (request.Error() != engine::WebRequest::ErrorKind::None && request.Error() != engine::WebRequest::ErrorKind::Http)
    reason += QStringLiteral(", ") + request.ErrorText();
  return reason;
}

}  // namespace

bool FailureReport::Show(const engine::WebRequest& request) {
  const auto message = Message(request);
  // User info and query are stripped from the address so that credentials or tokens in them stay
  // out of the log.
  engine::Log::Error(QStringLiteral("%1 %2 failed: %3")
                         .arg(request.GetMethod() == engine::WebRequest::Method::Get ? QStringLiteral("GET")
                                                                                       : QStringLiteral("request"),
                              request.Url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                              Reason(request)));
  if (auto* ui = VornUIUtilites::Instance())
    ui->ShowDialogue(false, {}, message.value_or(QString()), QStringLiteral("OK"), {}, nullptr);
  return false;
}

}  // namespace app
