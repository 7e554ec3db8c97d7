#include "content/LineArtGenerator.h"

#include "content/motifs/Sketch.h"

namespace content {

QList<MotifFamily> AllMotifFamilies() {
    return {MotifFamily::Mandala, MotifFamily::Flower,  MotifFamily::Animal,   MotifFamily::Scene,
            MotifFamily::Pattern, MotifFamily::Geometric, MotifFamily::Lettering};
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
        switch (family) {
            case MotifFamily::Mandala: DrawMandala(sketch, art.name, seed); break;
            case MotifFamily::Flower: DrawFlower(sketch, art.name, seed); break;
            case MotifFamily::Geometric: DrawGeometric(sketch, art.name, seed); break;
            case MotifFamily::Animal: DrawAnimal(sketch, art.name, seed); break;
            case MotifFamily::Scene: DrawScene(sketch, art.name, seed); break;
            case MotifFamily::Pattern: DrawPattern(sketch, art.name, seed); break;
            case MotifFamily::Lettering: DrawLettering(sketch, art.name, seed); break;
        }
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
