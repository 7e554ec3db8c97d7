#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "engine/core/Component.h"

namespace app {

// The rating prompt: "love it" opens the store page once and remembers it ("rated"); "not
// really" writes to support instead and leaves the prompt to be offered again. Closing it, by
// either button or its close button, leads back to the main menu.
class RateUs : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString playstorelink MEMBER playstorelink)
  Q_PROPERTY(QString mailto MEMBER mailto)

 public:
  static inline const QString RatedKey = QStringLiteral("rated");

  explicit RateUs(QObject* parent = nullptr);

  Q_INVOKABLE void loveit();
  Q_INVOKABLE void notreally();
  // Hides the prompt and loads "Main Menu" unless it is the scene shown.
  Q_INVOKABLE void Close();
  bool IsRated() const { return isRated; }
  // The support message's address: subject "Problem", a two-line body, spaces as %20.
  static QString MailAddress(const QString& mailto);

 protected:
  void Awake() override;

 private:
  QString playstorelink;
  QString mailto;
  bool isRated = false;
};

}  // namespace app
