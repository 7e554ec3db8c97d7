#pragma once

#include <QString>

namespace engine::ui {

// The app's small text markup: <b>, <i>, <u>, <color=#RRGGBB|#RRGGBBAA|name> and their closing
// tags, entities, and line breaks. ToStyledText turns it into the styled text Qt Quick's Text draws;
// anything else that looks like a tag is shown as written, never interpreted.
class RichText {
 public:
  static QString ToStyledText(const QString& markup);
  // Makes user-supplied text safe to put into markup: it is shown literally, tags and all.
  static QString Escape(const QString& plain);
};

}  // namespace engine::ui
