/*
 * Writes text to a QML item and remembers on the item itself what was asked for, so that markup
 * can be read back later. Both setters store the source text and the string actually shown as
 * dynamic properties; Text returns the source only while the item still shows that string. Items
 * lacking a textFormat property get plain text instead of markup.
 */
#include "engine/ui/TextRef.h"

#include <QTextDocumentFragment>

#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {
// Qt Quick's Text.textFormat values.
constexpr int PlainTextFormat = 0;
constexpr int StyledTextFormat = 2;
constexpr const char* SetKey = "plumvaleSetText";
constexpr const char* ShownKey = "plumvaleShownText";

QString ToPlain(const QString& styled) {
  QString plain = QTextDocumentFragment::fromHtml(styled).toPlainText();
  // Qt's text documents hold a br tag as a line separator character, not as a newline.
  plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
  plain.replace(QChar::Nbsp, QLatin1Char(' '));
  return plain;
}

bool HasFormat(const QObject* object) {
  return object->metaObject()->indexOfProperty("textFormat") >= 0;
}
}  // namespace

TextRef::TextRef(QObject* item) : ItemRef(item, "TextRef", {"text", "color"}) {}

void TextRef::SetText(const QString& markup) const {
  if (!object) return;
  const QString styled = RichText::ToStyledText(markup);
  // Items without a text format (input fields) cannot draw markup: they get its plain reading.
  const QString shown = HasFormat(object) ? styled : ToPlain(styled);
  if (HasFormat(object)) Set("textFormat", StyledTextFormat);
  // Both records are stored before the text changes, so a handler of the text's change signal that
  // calls Text already gets the markup.
  object->setProperty(SetKey, markup);
  object->setProperty(ShownKey, shown);
  Set("text", shown);
}

void TextRef::SetPlainText(const QString& text) const {
  if (!object) return;
  if (HasFormat(object)) Set("textFormat", PlainTextFormat);
  object->setProperty(SetKey, text);
  object->setProperty(ShownKey, text);
  Set("text", text);
}

QString TextRef::Text() const {
  if (!object) return {};
  const QString shown = Get("text").toString();
  // What we set is only the truth while nobody else has changed the text since.
  if (object->property(ShownKey).toString() == shown && object->property(SetKey).isValid())
    return object->property(SetKey).toString();
  return shown;
}

QString TextRef::DisplayedText() const {
  if (!object) return {};
  const QString shown = Get("text").toString();
  // Plain text skips the HTML parser, which would collapse its newlines and swallow anything typed
  // like a tag.
  if (!HasFormat(object) || Get("textFormat").toInt() == PlainTextFormat) return shown;
  return ToPlain(shown);
}

void TextRef::SetColor(const QColor& colour) const {
  Set("color", colour);
}

QColor TextRef::Color() const {
  return Get("color").value<QColor>();
}

}  // namespace engine::ui
