#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>

// Shared tools of the motif painters: a portable seeded random source and a pen that draws closed, white-filled
// shapes, so a shape drawn later hides what lies beneath it and every stroke closes the areas around it.
namespace content::motifs {

inline constexpr double kPi = 3.14159265358979323846;
// All motifs draw on this grid; the generator scales it to the requested edge.
inline constexpr double kGrid = 2048.0;

// SplitMix64: tiny, fast and defined bit for bit, unlike the standard library's distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Inclusive of both ends.
    int Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state;
};

// Stroke widths on the 2048 grid: outlines bold, inner shapes medium, details fine.
struct Widths {
    double bold = 16;
    double medium = 11;
    double fine = 7;
};

class Sketch {
public:
    Sketch(QPainter& painter, Rng& rng) : p(painter), rng(rng) {
        widths.bold = rng.Uniform(14, 19);
        widths.medium = rng.Uniform(9.5, 12);
        widths.fine = rng.Uniform(6, 8);
    }
    QPainter& p;
    Rng& rng;
    Widths widths;

    void Stroke(const QPainterPath& path, double width) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    // Fills the shape white (hiding what is under it) and outlines it.
    void Shape(const QPainterPath& path, double width) {
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(path);
    }
    void Line(QPointF a, QPointF b, double width) {
        QPainterPath path(a);
        path.lineTo(b);
        Stroke(path, width);
    }
};

inline QPointF Polar(QPointF centre, double radius, double angle) {
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}
inline QPainterPath Circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}
inline QPainterPath Ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}
// A closed band around an open curve: turns stems, tails and branches into areas that can be filled.
QPainterPath Band(const QPainterPath& spine, double thickness);
// A leaf or petal from base to tip, bulging by width on both sides.
QPainterPath Leaf(QPointF base, QPointF tip, double width);
// A rounded heart centred on c, size is its width.
QPainterPath Heart(QPointF c, double size);
// A star with the given number of points.
QPainterPath Star(QPointF c, double outer, double inner, int points, double rotation = -kPi / 2);
QPainterPath Rotated(const QPainterPath& path, QPointF centre, double angle);
// A name from the list: the seed walks through it in order, so the first seeds never repeat a name.
QString PickName(const QStringList& names, std::uint64_t seed);

void DrawMandala(Sketch& s, QString& name, std::uint64_t seed);
void DrawFlower(Sketch& s, QString& name, std::uint64_t seed);
void DrawGeometric(Sketch& s, QString& name, std::uint64_t seed);
// The zoo: consecutive seeds go through its animals in turn.
inline constexpr std::uint64_t kAnimals = 12;
void DrawAnimal(Sketch& s, QString& name, std::uint64_t seed);
void DrawScene(Sketch& s, QString& name, std::uint64_t seed);
void DrawPattern(Sketch& s, QString& name, std::uint64_t seed);
inline constexpr std::uint64_t kLetterings = 18;
void DrawLettering(Sketch& s, QString& name, std::uint64_t seed);
void DrawVehicle(Sketch& s, QString& name, std::uint64_t seed);
inline constexpr std::uint64_t kTreats = 6;
void DrawTreat(Sketch& s, QString& name, std::uint64_t seed);
inline constexpr std::uint64_t kSeaCreatures = 8;
void DrawSea(Sketch& s, QString& name, std::uint64_t seed);

}  // namespace content::motifs
