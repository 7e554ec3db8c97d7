#include "content/LineArtGenerator.h"

#include "content/motifs/Layout.h"
#include "content/motifs/Sketch.h"

namespace content {

QList<MotifFamily> AllMotifFamilies() {
    return {MotifFamily::Mandala,  MotifFamily::Flower,  MotifFamily::Animal,    MotifFamily::Sea,
            MotifFamily::Vehicle,  MotifFamily::Scene,   MotifFamily::Pattern,   MotifFamily::Geometric,
            MotifFamily::Lettering};
}

QString MotifFamilyName(MotifFamily family) {
    switch (family) {
        case MotifFamily::Mandala: return QStringLiteral("Mandalas");
        case MotifFamily::Flower: return QStringLiteral("Flowers");
        case MotifFamily::Geometric: return QStringLiteral("Geometric");
        case MotifFamily::Animal: return QStringLiteral("Animals");
        case MotifFamily::Scene: return QStringLiteral("Scenes");
        case MotifFamily::Pattern: return QStringLiteral("Patterns");
        case MotifFamily::Lettering: return QStringLiteral("Lettering");
        case MotifFamily::Vehicle: return QStringLiteral("Vehicles");
        case MotifFamily::Sea: return QStringLiteral("Under the Sea");
    }
    return QStringLiteral("Pictures");
}

LineArt GenerateLineArt(MotifFamily family, quint64 seed, int edge) {
    using namespace motifs;
    // Drawn in colour-free ARGB and reduced to grey at the end: QPainter antialiases best on 32-bit targets.
    QImage canvas(edge, edge, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    LineArt art;
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(edge / kGrid, edge / kGrid);
        // Each family has its own stream, so adding a family never changes another family's pictures.
        Rng rng(seed * 131 + std::uint64_t(family) * 7919 + 1);
        Sketch sketch(painter, rng);
        const auto subject = [&](Sketch& s) {
            switch (family) {
                case MotifFamily::Mandala: DrawMandala(s, art.name, seed); break;
                case MotifFamily::Flower: DrawFlower(s, art.name, seed); break;
                case MotifFamily::Geometric: DrawGeometric(s, art.name, seed); break;
                case MotifFamily::Animal: DrawAnimal(s, art.name, seed); break;
                case MotifFamily::Scene: DrawScene(s, art.name, seed); break;
                case MotifFamily::Pattern: DrawPattern(s, art.name, seed); break;
                case MotifFamily::Lettering: DrawLettering(s, art.name, seed); break;
                case MotifFamily::Vehicle: DrawVehicle(s, art.name, seed); break;
                case MotifFamily::Sea: DrawSea(s, art.name, seed); break;
            }
        };
        // Motif lists repeat after a dozen seeds or fewer; the layout turns with every seed, so two seeds that share a
        // motif are composed differently. The family shifts it too: a mixed category holds equal seeds of every family.
        DrawInLayout(sketch, int((seed + std::uint64_t(family) * 3) % std::uint64_t(LayoutCount())), subject);
    }
    // The canvas holds greys only, so any one channel is the grey; Qt's own conversion goes through a colour
    // transform that costs more than drawing the picture.
    art.image = QImage(edge, edge, QImage::Format_Grayscale8);
    for (int y = 0; y < edge; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        uchar* out = art.image.scanLine(y);
        for (int x = 0; x < edge; ++x) out[x] = uchar(qGreen(in[x]));
    }
    return art;
}

}  // namespace content
