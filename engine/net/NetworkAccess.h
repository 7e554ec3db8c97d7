#pragma once

class QNetworkAccessManager;

namespace engine {

// The one QNetworkAccessManager of the app, with its response cache in the data folder
// ("httpCache"), and the default time-outs of web requests. GUI thread only.
class NetworkAccess {
 public:
  struct Timeouts {
    // Until the request has been written to a connected socket.
    int connectMs = 10000;
    // The longest silence after that: no byte sent or received for this long ends the request.
    int transferMs = 60000;
  };

  static QNetworkAccessManager& Manager();
  // Requests sent through Manager() that have not finished yet (a start-up is settled at 0).
  static int InFlight();
  static Timeouts DefaultTimeouts();
  static void SetDefaultTimeouts(Timeouts timeouts);
};

}  // namespace engine
