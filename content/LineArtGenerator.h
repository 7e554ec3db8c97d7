#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Procedural colouring pages: black antialiased strokes of varied width on white, every area closed, the same
// picture for the same family and seed on every machine that has the same fonts.
namespace content {

// New families go at the end: a family's number seeds its pictures.
enum class MotifFamily { Mandala, Flower, Geometric, Animal, Scene, Pattern, Lettering, Vehicle, Sea, Treat };

struct LineArt {
    QString name;  // a short title, e.g. "Lotus Mandala"
    QImage image;  // Format_Grayscale8, edge x edge, white paper
};

QList<MotifFamily> AllMotifFamilies();
// The family's catalogue category name, e.g. "Mandalas".
QString MotifFamilyName(MotifFamily family);

// Pictures are drawn on a 2048 grid and scaled, so a small edge gives a faithful miniature (handy in tests).
LineArt GenerateLineArt(MotifFamily family, quint64 seed, int edge = 2048);

}  // namespace content
