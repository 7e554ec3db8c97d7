#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

class QQmlEngine;
class QJSEngine;

namespace app {

// What the Import buttons do: the platform's file picker for a PNG, JPEG or WebP picture, then the import of the
// file picked, which opens it on the colouring screen. One for the whole app: `ImportPicker` in QML.
class ImportPicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // While the picker is open or the picked file is being imported; the buttons take no taps meanwhile.
  Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)

 public:
  static inline const QString Title = QStringLiteral("Choose a picture to colour");
  static inline const QStringList Filters = {QStringLiteral("Pictures (*.png *.jpg *.jpeg *.webp)")};

  static ImportPicker* Shared();
  static ImportPicker* create(QQmlEngine*, QJSEngine*);

  // Ignored while busy.
  Q_INVOKABLE void Pick();
  bool Busy() const;

 signals:
  void busyChanged();

 private:
  explicit ImportPicker(QObject* parent);

  bool picking = false;
};

}  // namespace app
