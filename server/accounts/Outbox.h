#pragma once

#include <QString>

namespace server {

// Stands in for a mail server: every message the service sends is written as one .eml file to
// the outbox folder, where an operator (or a mail relay) can pick it up.
class Outbox {
 public:
  explicit Outbox(QString folder) : folder(std::move(folder)) {}
  // Answers the file written, or an empty text when it could not be written.
  QString Send(const QString& to, const QString& subject, const QString& text) const;
  const QString& Folder() const { return folder; }

 private:
  QString folder;
};

}  // namespace server
