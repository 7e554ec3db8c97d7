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
    art.image = canvas.convertToFormat(QImage::Format_Grayscale8);
    return art;
}

}  // namespace content
