#pragma once

#include <QColor>
#include <QString>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

// A text on screen (a Qt Quick Text or Label). SetText takes the app's markup (<b>, <i>,
// <color=...>, line breaks); put user-supplied text through RichText::Escape or SetPlainText.
class TextRef : public ItemRef {
 public:
  TextRef() = default;
  explicit TextRef(QObject* item);

  void SetText(const QString& markup) const;
  void SetPlainText(const QString& text) const;
  // The text as last set: markup for SetText, the plain text for SetPlainText.
  QString Text() const;
  // What a reader sees: the text without markup.
  QString DisplayedText() const;
  void SetColor(const QColor& colour) const;
  QColor Color() const;
};

}  // namespace engine::ui
