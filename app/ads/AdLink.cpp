/*
 * Sorts an advert's link into a kind, a place and an id. A link without the inner prefix is
 * Outside as it stands, and the early returns further down leave the default Nowhere with an id of
 * -1.
 */
#include "app/ads/AdLink.h"

#include <QStringList>
#include <algorithm>

namespace app {

namespace {

const QString InnerScheme = QStringLiteral("inner://");

}  // namespace

AdLink AdLink::Parse(const QString& url) {
  AdLink link;
  if (!url.startsWith(InnerScheme)) {
    link.kind = Kind::Outside;
    return link;
  }
  const QStringList pieces = url.mid(InnerScheme.size()).split(QLatin1Char('_'));
  const QString& place = pieces[0];
  if (place == QLatin1String("library") || place == QLatin1String("myWork") || place == QLatin1String("gallery")) {
    link.kind = Kind::Inner;
    link.destination = place;
    return link;
  }
  if (place != QLatin1String("category") && place != QLatin1String("challenges")) return link;
  // Ids are plain decimal numbers: no sign, no spaces, nothing after them.
  const QString id = pieces.size() == 2 ? pieces[1] : QString();
  // all_of holds for an empty string, hence the isEmpty test. toInt clears ok on overflow, so
  // "category_99999999999" leads nowhere.
  bool ok = !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  const int value = ok ? id.toInt(&ok) : 0;
  if (!ok) return link;
  link.kind = Kind::Inner;
  link.destination = place;
  link.id = value;
  return link;
}

}  // namespace app
