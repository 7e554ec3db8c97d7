/*
 * Converts the markup in one pass from left to right, copying plain characters and deciding at
 * each special one whether it starts something known. A recognised tag is rewritten in Qt's form,
 * an existing entity is kept, and other angle brackets and ampersands are escaped. Counts of open
 * tags decide whether a closing tag is accepted. Escape produces text that comes through this pass
 * as literal characters.
 */
#include "engine/ui/RichText.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>

namespace engine::ui {
namespace {

// "#RRGGBBAA" is the markup's order; Qt reads eight hex digits as "#AARRGGBB".
QString ColourForQt(const QString& value) {
  QString v = value.trimmed();
  // Strips one matching pair of quotes. The size check keeps a lone quote from counting as both
  // ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
  static const QRegularExpression rgba(QStringLiteral("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})$"));
  // Moves the alpha digits to the front: "#11223380" becomes "#80112233". Six-digit colours and
  // names pass unchanged.
  if (auto m = rgba.match(v); m.hasMatch()) v = '#' + m.captured(2) + m.captured(1);
  const QColor colour = QColor::fromString(v);
  // An empty result makes ConvertTag refuse the tag, so an unknown colour is shown as written.
  if (!colour.isValid()) return {};
  return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// The Qt form of one markup tag, or an empty text when it is not one of ours.
QString ConvertTag(const QString& tag) {
  // The pattern covers the whole tag, so "bold" or " b " does not match.
  static const QRegularExpression simple(QStringLiteral("^(/?)([biu])$"), QRegularExpression::CaseInsensitiveOption);
  if (auto m = simple.match(tag); m.hasMatch()) return '<' + m.captured(1) + m.captured(2).toLower() + '>';
  if (tag.compare(QLatin1String("/color"), Qt::CaseInsensitive) == 0) return QStringLiteral("</font>");
  if (tag.startsWith(QLatin1String("color="), Qt::CaseInsensitive)) {
    // Skips the six characters of "color=".
    const QString colour = ColourForQt(tag.mid(6));
    if (!colour.isEmpty()) return QStringLiteral("<font color=\"%1\">").arg(colour);
  }
  if (tag.compare(QLatin1String("br"), Qt::CaseInsensitive) == 0 || tag.compare(QLatin1String("br/"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("<br>");
  return {};
}

// Matches only an entity that starts exactly at the given position. The length includes the
// ampersand and the semicolon, so "&amp;" gives 5; it is left alone when nothing matches.
bool IsEntityAt(const QString& text, qsizetype at, qsizetype* length) {
  static const QRegularExpression entity(QStringLiteral("&(lt|gt|amp|quot|apos|nbsp|#[0-9]{1,6}|#x[0-9a-fA-F]{1,6});"));
  auto m = entity.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
  if (!m.hasMatch()) return false;
  *length = m.capturedLength();
  return true;
}

}  // namespace

QString RichText::ToStyledText(const QString& markup) {
  QString out;
  out.reserve(markup.size() + 16);
  // A closing tag with nothing open is shown as written, like any other stray text.
  QHash<QString, int> open;
  // Counts open tags by kind, not by nesting, so a closing tag is accepted whenever its kind is
  // still open, even if tags overlap. Call it only for tags that ConvertTag has recognised, as it
  // does not check the name itself.
  auto accept = [&open](const QString& tag) {
    const bool closing = tag.startsWith('/');
    QString key = (closing ? tag.mid(1) : tag).toLower();
    // Drops the colour value so that "color=red" and "/color" share one count.
    if (key.startsWith(QLatin1String("color"))) key = QStringLiteral("color");
    // A line break has no closing tag, so it is not counted.
    if (key.startsWith(QLatin1String("br"))) return true;
    if (!closing) {
      ++open[key];
      return true;
    }
    if (open.value(key) == 0) return false;
    --open[key];
    return true;
  };
  for (qsizetype i = 0; i < markup.size(); ++i) {
    const QChar c = markup[i];
    if (c == '<') {
      const qsizetype close = markup.indexOf('>', i + 1);
      const qsizetype nextOpen = markup.indexOf('<', i + 1);
      // The closing bracket must come before the next opening one. In "1 < 2 <b>x</b>" the first
      // bracket fails this test and is escaped, while the bold tag is still found.
      if (close > i && (nextOpen < 0 || nextOpen > close)) {
        const QString tag = markup.mid(i + 1, close - i - 1);  // "< b >" is prose, not a tag
        const QString converted = ConvertTag(tag);
        if (!converted.isEmpty() && accept(tag)) {
          out += converted;
          // Stops on the closing bracket; the loop's own increment then steps past it.
          i = close;
          continue;
        }
      }
      out += QLatin1String("&lt;");
    } else if (c == '>') {
      out += QLatin1String("&gt;");
    } else if (c == '&') {
      qsizetype length = 0;
      if (IsEntityAt(markup, i, &length)) {
        // Copied whole, because escaping its ampersand again would show the entity's source text.
        // A stray one such as "&foo" becomes "&amp;foo".
        out += markup.mid(i, length);
        i += length - 1;
      } else {
        out += QLatin1String("&amp;");
      }
    } else if (c == '\n') {
      out += QLatin1String("<br>");
    } else {
      out += c;
    }
  }
  return out;
}

// The ampersand is escaped too, so a typed "&lt;" becomes "&amp;lt;" and ToStyledText keeps it
// showing as typed. Newlines are left alone, and ToStyledText still turns them into line breaks.
// Apply it once only: a second pass would make the entities themselves visible.
QString RichText::Escape(const QString& plain) {
  QString out;
  out.reserve(plain.size());
  for (QChar c : plain) {
    if (c == '<')
      out += QLatin1String("&lt;");
    else if (c == '>')
      out += QLatin1String("&gt;");
    else if (c == '&')
      out += QLatin1String("&amp;");
    else
      out += c;
  }
  return out;
}

}  // namespace engine::ui
