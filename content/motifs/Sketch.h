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

// How much a picture asks of the person colouring it: large areas and bold lines for children, the usual
// mix, or small areas and fine lines for a patient adult.
enum class Detail { Simple, Usual, Intricate };

class Sketch {
public:
    Sketch(QPainter& painter, Rng& rng, Detail detail = Detail::Usual) : p(painter), rng(rng), detail(detail) {
        const double scale = detail == Detail::Simple ? 1.35 : detail == Detail::Intricate ? 0.85 : 1.0;
        widths.bold = scale * rng.Uniform(14, 19);
        widths.medium = scale * rng.Uniform(9.5, 12);
        widths.fine = scale * rng.Uniform(6, 8);
    }
    QPainter& p;
    Rng& rng;
    const Detail detail;
    Widths widths;
    // A count or size for the picture's detail: `simple` for children, `usual`, or `intricate`.
    template <typename T>
    T ByDetail(T simple, T usual, T intricate) const {
        return detail == Detail::Simple ? simple : detail == Detail::Intricate ? intricate : usual;
    }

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
    // Narrows the clip (restore with p.restore()): the layout's frame clips the whole subject, so a motif's own clip
    // must lie within it rather than replace it, or its strokes run out over the frame onto the background.
    void ClipTo(const QPainterPath& path) { p.setClipPath(path, Qt::IntersectClip); }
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
inline constexpr std::uint64_t kGeometricKinds = 10;
void DrawGeometric(Sketch& s, QString& name, std::uint64_t seed);
// The zoo: consecutive seeds go through its animals in turn.
inline constexpr std::uint64_t kAnimals = 12;
void DrawAnimal(Sketch& s, QString& name, std::uint64_t seed);
void DrawScene(Sketch& s, QString& name, std::uint64_t seed);
void DrawPattern(Sketch& s, QString& name, std::uint64_t seed);
inline constexpr std::uint64_t kLetterings = 18;
void DrawLettering(Sketch& s, QString& name, std::uint64_t seed);
inline constexpr std::uint64_t kVehicles = 12;
void DrawVehicle(Sketch& s, QString& name, std::uint64_t seed);
inline constexpr std::uint64_t kTreats = 6;
void DrawTreat(Sketch& s, QString& name, std::uint64_t seed);
inline constexpr std::uint64_t kSeaCreatures = 8;
void DrawSea(Sketch& s, QString& name, std::uint64_t seed);

}  // namespace content::motifs
