#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include <array>

// The palette data of the colouring screen and the swatch pictures its gradient and pattern palettes read from the
// asset folders "Inkmoor/Gradients/<name>/", "Inkmoor/PatternThumbs/<name>/" and "Inkmoor/BasePatterns/".
namespace content {

inline constexpr int kSwatchEdge = 128;
inline constexpr int kBasePatternEdge = 256;
inline constexpr int kSwatchesPerPalette = 8;

struct SolidPalette {
    QString name;
    QList<QColor> colours;  // twelve
};

struct GradientPalette {
    QString name;
    // Per swatch the three colour keys at times 0, 0.5 and 1; the thumbnail holds them exactly at (10, h/2),
    // (w/2, h/2) and (w - 10, h/2), the pixels the app samples.
    QList<std::array<QColor, 3>> swatches;
};

enum class PatternKind { Pattern, Glitter };

struct PatternPalette {
    QString name;
    QString baseTextureName;
    PatternKind kind = PatternKind::Pattern;
    QList<QColor> tints;  // one per swatch
};

QList<SolidPalette> SolidPalettes();
QList<GradientPalette> GradientPalettes();
// Pattern palettes, then the glitter palettes, which belong to the last texture variation.
QList<PatternPalette> PatternPalettes();

QImage MakeGradientSwatch(const std::array<QColor, 3>& keys, int edge = kSwatchEdge);
// A seamless white-based tile; the fill tints it with the swatch colour.
QImage MakeBasePattern(const QString& baseTextureName, int edge = kBasePatternEdge);
// The base pattern tinted with tint, as a round swatch.
QImage MakePatternSwatch(const QString& baseTextureName, const QColor& tint, int edge = kSwatchEdge);
// A pixel of every swatch of this pattern that shows the tint unaltered (the app's `pixelToReadColor`).
QPoint PixelToReadColor(const QString& baseTextureName, int edge = kSwatchEdge);

// Writes the whole tree under dir: Inkmoor/Palettes.json (every variation in display order, solid colours inline),
// Inkmoor/Gradients/<name>/01.png..08.png, Inkmoor/PatternThumbs/<name>/01.png..08.png and
// Inkmoor/BasePatterns/<baseTextureName>.png.
bool WritePaletteAssets(const QString& dir, QString* error);

}  // namespace content
