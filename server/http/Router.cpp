/*
 * Keeps routes in the order they were added and tries them one after another against the path
 * segments of a request. The first route that fits both path and method handles it, so where
 * patterns overlap the order of the Add calls decides. Routes that fit only the path are
 * remembered for the 405 answer.
 */
#include "server/http/Router.h"

#include <QMetaEnum>

namespace server {

void Router::Add(QHttpServerRequest::Method method, const QString& pattern, Handler handler) {
  // Skipping empty parts makes "/api/x/" and "/api/x" the same two segments.
  Route route{method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), false, std::move(handler)};
  // Only a final "{path*}" is special; anywhere else it would be compared as literal text.
  if (!route.segments.isEmpty() && route.segments.last() == QLatin1String("{path*}")) {
    route.segments.removeLast();
    route.takesRest = true;
  }
  routes.push_back(std::move(route));
}

void Router::Get(const QString& pattern, Handler handler) {
  Add(QHttpServerRequest::Method::Get, pattern, std::move(handler));
}

void Router::Post(const QString& pattern, Handler handler) {
  Add(QHttpServerRequest::Method::Post, pattern, std::move(handler));
}

void Router::Delete(const QString& pattern, Handler handler) {
  Add(QHttpServerRequest::Method::Delete, pattern, std::move(handler));
}

bool Router::Match(const Route& route, const QStringList& path, QStringList* args) {
  // A route that takes the rest needs at least its fixed segments; others need exactly as many.
  // This also keeps `path[i]` below in range.
  if (route.takesRest ? path.size() < route.segments.size() : path.size() != route.segments.size())
    return false;
  args->clear();
  for (qsizetype i = 0; i < route.segments.size(); ++i) {
    const QString& want = route.segments[i];
    const QString& have = path[i];
    if (want == QLatin1String("{id}")) {
      // Any number of 18 digits fits a signed 64-bit integer, so a handler can convert the id
      // without overflow.
      if (have.isEmpty() || have.size() > 18) return false;
      for (QChar c : have)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
      args->append(have);
    } else if (want != have) {
      return false;
    }
  }
  // The rest is one argument: the fixed segment "files" with the path files, a, b gives "a/b", and
  // with nothing left it gives an empty string.
  if (route.takesRest) args->append(path.mid(route.segments.size()).join(QLatin1Char('/')));
  return true;
}

ApiResponse Router::Dispatch(ApiRequest& request) const {
  QStringList args;
  QList<QByteArray> allowed;
  // HEAD is answered as GET; the frontend drops the body.
  const auto method = request.Method() == QHttpServerRequest::Method::Head
                          ? QHttpServerRequest::Method::Get
                          : request.Method();
  for (const Route& route : routes) {
    if (!Match(route, request.Segments(), &args)) continue;
    if (route.method == method) {
      // Arguments follow the order of the placeholders in the pattern and are set just before the
      // handler runs.
      request.args = args;
      return route.handler(request);
    }
    const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(route.method));
    allowed.append(QByteArray(key).toUpper());
  }
  // Nothing collected means that no pattern fitted the path under any method.
  if (allowed.isEmpty()) return ApiResponse::NotFound();
  const QString text = QStringLiteral("Method \"%1\" not allowed.").arg(QString::fromLatin1(request.MethodName()));
  return ApiResponse::Error(StatusCode::MethodNotAllowed, text).WithHeader("Allow", allowed.join(", "));
}

}  // namespace server
