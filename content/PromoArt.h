#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures for the server's seeded records: house-advert banners for the main menu's strip and user avatars.
namespace content {

struct BannerSpec {
    QString title;     // large, e.g. "New: Mandalas"
    QString subtitle;  // one line below, may be empty
    QString action = QStringLiteral("Colour now");  // the pill on the right-hand side
    quint64 seed = 0;  // picks the colours and the coloured picture shown
    QSize size{1200, 300};
};

// A wide banner: warm gradient, title and subtitle, a coloured sample picture in a white disc, and an action pill.
QImage MakeHouseAdBanner(const BannerSpec& request);

// A square avatar: a friendly colour chosen from the name and seed, soft dots and the name's initials.
QImage MakeAvatar(const QString& name, quint64 seed, int edge = 256);

}  // namespace content
