/*
 * Walks a multipart body delimiter by delimiter, reading each part's headers and slicing out its
 * data until the closing delimiter. BoundaryOf takes the boundary from the request's content type,
 * and Parse needs that value to find the parts. Both rely on the same quote-aware parameter
 * reader. Parsing is all or nothing: one bad part discards those already read.
 */
#include "server/http/MultipartParser.h"

namespace server {

namespace {

// Checked after a part is appended, so 64 parts pass and the 65th fails the whole body.
constexpr int kMaxParts = 64;

// Reads the value of `key` from header parameters such as: form-data; name="file"; filename="a".
std::optional<QByteArray> Parameter(const QByteArray& header, const QByteArray& key) {
  // Returns the first parameter whose name equals `key`. Names are lowercased before comparing, so
  // `key` must be given in lower case. Items without "=", such as the leading "form-data", are
  // passed over.
  qsizetype i = 0;
  while (i < header.size()) {
    // Quoted values may hold ';', so find the end of this parameter by walking quotes.
    qsizetype j = i;
    bool quoted = false;
    for (; j < header.size(); ++j) {
      const char c = header[j];
      if (c == '"') quoted = !quoted;
      else if (c == '\\' && quoted) ++j;
      else if (c == ';' && !quoted) break;
    }
    const qsizetype semicolon = j;
    const QByteArray item = header.mid(i, semicolon - i).trimmed();
    const qsizetype eq = item.indexOf('=');
    if (eq > 0 && item.left(eq).trimmed().toLower() == key) {
      QByteArray value = item.mid(eq + 1).trimmed();
      // The size check keeps a lone quote character from counting as both the opening and the
      // closing quote.
      if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        value = value.mid(1, value.size() - 2);
        value.replace("\\\"", "\"");
        value.replace("\\\\", "\\");
      }
      return value;
    }
    // Without a further ";" the walk stopped at or past the end of the header, so this step ends
    // the loop.
    i = semicolon + 1;
  }
  return std::nullopt;
}

}  // namespace

QByteArray MultipartParser::BoundaryOf(const QByteArray& contentType) {
  return Parameter(contentType, "boundary").value_or(QByteArray());
}

std::optional<QList<MultipartPart>> MultipartParser::Parse(const QByteArray& body,
                                                           const QByteArray& boundary,
                                                           QString* error) {
  auto fail = [error](const char* reason) -> std::optional<QList<MultipartPart>> {
    if (error) *error = QString::fromLatin1(reason);
    return std::nullopt;
  };
  if (boundary.isEmpty() || boundary.size() > 200) return fail("Multipart form parse error - Invalid boundary in multipart: None");

  const QByteArray delimiter = "--" + boundary;
  qsizetype pos = body.indexOf(delimiter);
  if (pos < 0) return fail("Multipart form parse error - no parts found.");
  QList<MultipartPart> parts;
  while (true) {
    // At the top of each round `pos` stands on the "--" of a delimiter. What follows decides: "--"
    // ends the body, a line break opens another part.
    pos += delimiter.size();
    if (body.mid(pos, 2) == "--") return parts;  // closing delimiter
    if (body.mid(pos, 2) != "\r\n") return fail("Multipart form parse error - malformed delimiter.");
    pos += 2;
    const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
    if (headersEnd < 0) return fail("Multipart form parse error - part headers are not terminated.");
    MultipartPart part;
    bool named = false;
    // Splitting at "\n" leaves a "\r" on the lines, which trimmed() removes.
    for (const QByteArray& line : body.mid(pos, headersEnd - pos).split('\n')) {
      const QByteArray trimmed = line.trimmed();
      if (trimmed.isEmpty()) continue;
      const qsizetype colon = trimmed.indexOf(':');
      if (colon <= 0) return fail("Multipart form parse error - malformed part header.");
      const QByteArray name = trimmed.left(colon).trimmed().toLower();
      const QByteArray value = trimmed.mid(colon + 1).trimmed();
      if (name == "content-disposition") {
        if (auto n = Parameter(value, "name")) {
          part.name = QString::fromUtf8(*n);
          named = !part.name.isEmpty();
        }
        if (auto f = Parameter(value, "filename")) {
          part.fileName = QString::fromUtf8(*f);
          part.isFile = true;
        }
      } else if (name == "content-type") {
        part.contentType = value;
      }
    }
    if (!named) return fail("Multipart form parse error - a part has no name.");
    const qsizetype dataStart = headersEnd + 4;
    // The line break before a delimiter belongs to the delimiter, not to the data. With boundary
    // "b", the bytes "hi\r\n--b--" give the data "hi", while line breaks inside the data are kept.
    const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
    if (next < 0) return fail("Multipart form parse error - the body ends inside a part.");
    part.data = body.mid(dataStart, next - dataStart);
    parts.append(std::move(part));
    if (parts.size() > kMaxParts) return fail("Multipart form parse error - too many parts.");
    // Skips only the line break, so the next round starts on the delimiter itself.
    pos = next + 2;
  }
}

}  // namespace server
