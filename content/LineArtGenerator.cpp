#include "content/LineArtGenerator.h"

#include "content/motifs/Layout.h"
#include "content/motifs/Sketch.h"

namespace content {

QList<MotifFamily> AllMotifFamilies() {
    return {MotifFamily::Mandala,  MotifFamily::Flower, MotifFamily::Animal,  MotifFamily::Sea,
            MotifFamily::Treat,    MotifFamily::Vehicle, MotifFamily::Scene,  MotifFamily::Pattern,
            MotifFamily::Geometric, MotifFamily::Lettering};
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
        case MotifFamily::Treat: return QStringLiteral("Sweet Treats");
    }
    return QStringLiteral("Pictures");
}

namespace {

// How many seeds a family's painter goes through before its subjects come round again.
std::uint64_t MotifPeriod(MotifFamily family) {
    switch (family) {
        case MotifFamily::Animal: return motifs::kAnimals;
        case MotifFamily::Vehicle: return motifs::kVehicles;
        case MotifFamily::Sea: return motifs::kSeaCreatures;
        case MotifFamily::Lettering: return motifs::kLetterings;
        case MotifFamily::Treat: return motifs::kTreats;
        case MotifFamily::Geometric: return motifs::kGeometricKinds;
        default: return 12;
    }
}

// Of every eight pictures of a family, one is drawn for children and one for adults with time to spare.
motifs::Detail DetailOf(std::uint64_t seed) {
    switch (seed % 8) {
        case 2: return motifs::Detail::Simple;
        case 5: return motifs::Detail::Intricate;
        default: return motifs::Detail::Usual;
    }
}

}  // namespace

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
        Sketch sketch(painter, rng, DetailOf(seed));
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
                case MotifFamily::Treat: DrawTreat(s, art.name, seed); break;
            }
        };
        // Two seeds that share a motif are composed differently; the family shifts the layouts too, since a mixed
        // category holds equal seeds of every family.
        const std::uint64_t period = MotifPeriod(family);
        // The offset was picked with `plumvale-content survey` among the first few: with the others, one category or
        // another had its closest pair at 48 to 54 bits, at or under the mark for alike (kAlikeBits).
        LayoutChoice layout = ChooseLayout(int(seed % period), int(seed / period % 1000), int(family) * 3 + 4);
        // Words must read from left to right.
        if (family == MotifFamily::Lettering) layout.mirrored = false;
        DrawInLayout(sketch, layout, subject);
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
