#pragma once

#include "server/http/ApiRequest.h"
#include "server/http/ApiResponse.h"

#include <QHttpServerRequest>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace server {

// Maps (method, path) to a handler. Patterns are written like addresses: "/api/x/{id}/" where
// {id} takes one segment of decimal digits and a final "{path*}" takes every remaining segment.
// A trailing "/" is optional on both sides. A path that matches no pattern answers 404; one that
// matches only under other methods answers 405 with an Allow header.
class Router {
 public:
  using Handler = std::function<ApiResponse(ApiRequest&)>;

  void Add(QHttpServerRequest::Method method, const QString& pattern, Handler handler);
  void Get(const QString& pattern, Handler handler);
  void Post(const QString& pattern, Handler handler);
  void Delete(const QString& pattern, Handler handler);

  ApiResponse Dispatch(ApiRequest& request) const;

 private:
  struct Route {
    QHttpServerRequest::Method method;
    QStringList segments;
    bool takesRest = false;
    Handler handler;
  };
  static bool Match(const Route& route, const QStringList& path, QStringList* args);

  std::vector<Route> routes;
};

}  // namespace server
