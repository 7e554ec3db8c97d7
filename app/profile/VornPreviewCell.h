#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "app/artworks/SavedImage.h"
#include "engine/core/Component.h"

namespace engine {
class Texture;
}

namespace app {

// The preview of one saved artwork (the "Preview" element): its icon and the signed-in user's
// name, "Colour it" to reopen it with its saved colours, and deleting it after a question.
class VornPreviewCell : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  Q_PROPERTY(QObject* usernameText MEMBER usernameText)

 public:
  static inline const QString DeleteQuestion =
      QStringLiteral("Delete this artwork from this device? This cannot be undone.");
  static inline const QString DeletedText = QStringLiteral("Artwork deleted");
  static inline const QString MissingFilesText =
      QStringLiteral("This artwork cannot be opened: its line art or areas are missing on this device.");
  // The colouring screen opens this long after the preloader shows.
  static constexpr double NormalOpenDelaySeconds = 3.0;

  using Component::Component;

  // The saved artwork the next preview shows (the selection registry's saved artwork).
  static void Select(const SavedImage& image) { selected = image; }
  static const std::optional<SavedImage>& Selected() { return selected; }

  Q_INVOKABLE void InitCell();
  Q_INVOKABLE void ColorItPressed();
  Q_INVOKABLE void DeletePressed();

 private:
  void GetAndSetImage();
  engine::Routine Reopen(SavedImage image);
  engine::Routine ShowIcon(QString path);
  void Hide();

  static inline std::optional<SavedImage> selected;
  std::optional<SavedImage> savedImage;
  QPointer<QQuickItem> mainImage;
  QPointer<QObject> usernameText;
  RoutineId iconLoad = 0;
  bool reopening = false;
};

}  // namespace app
