/*
 * Escapes UTF-8 text for JSON by copying runs of ordinary bytes whole and replacing only quotes,
 * backslashes and control bytes; Quoted adds the surrounding quotes.
 */
#include "server/http/JsonText.h"

namespace server {

void JsonText::AppendEscaped(QByteArray& out, const QByteArray& utf8) {
  static const char hex[] = "0123456789abcdef";
  const char* data = utf8.constData();
  qsizetype plain = 0;  // start of the run of bytes copied as they are
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    // Unsigned, since a signed char would make the bytes of multi-byte characters negative and
    // send them into the escape branch.
    const auto c = static_cast<unsigned char>(data[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(data + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(data + plain, utf8.size() - plain);
}

QByteArray JsonText::Quoted(const QByteArray& utf8) {
  QByteArray quoted;
  quoted.reserve(utf8.size() + 2);
  quoted += '"';
  AppendEscaped(quoted, utf8);
  quoted += '"';
  return quoted;
}

}  // namespace server
