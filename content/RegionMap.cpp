#include "content/RegionMap.h"

#include "content/ImageFiles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content {

namespace {

constexpr int kUnlabelled = -1;
// Below this ink level a pixel is paper whatever the line art looks like: JPEG ringing and scanner grain stay under it.
constexpr int kInkFloor = 48;
// The ink threshold never rises above the middle of the range, so antialiased black strokes split at half coverage.
constexpr int kInkCeiling = 128;
// Faint strokes are told from paper by how far they rise above the lightest paper nearby, within a radius wider than
// half a thin stroke (three picture pixels, so strokes of a small picture scaled up still fit) and narrower than the
// slow shading of a photographed page. A wider faint band reads as two edges, which is what a light filled shape is.
constexpr int kPaperRadiusMin = 4;
constexpr int kPaperRadiusMax = 12;
constexpr double kPaperRadiusInPicturePixels = 3.0;
// The least rise above the paper nearby that counts as a faint stroke on clean paper; grainy paper raises it.
constexpr int kFaintFloor = 16;

// For every pixel the lowest ink within radius pixels (a square window): the paper level around it.
std::vector<std::uint8_t> LocalPaper(const std::vector<std::uint8_t>& ink, int w, int h, int radius) {
    std::vector<std::uint8_t> rows(ink);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = ink.data() + std::size_t(y) * w;
        std::uint8_t* out = rows.data() + std::size_t(y) * w;
        for (int d = 1; d <= radius && d < w; ++d) {
            for (int x = 0; x + d < w; ++x) out[x] = std::min(out[x], in[x + d]);
            for (int x = d; x < w; ++x) out[x] = std::min(out[x], in[x - d]);
        }
    }
    std::vector<std::uint8_t> paper(rows);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = paper.data() + std::size_t(y) * w;
        for (int d = -radius; d <= radius; ++d) {
            const int yy = y + d;
            if (d == 0 || yy < 0 || yy >= h) continue;
            const std::uint8_t* in = rows.data() + std::size_t(yy) * w;
            for (int x = 0; x < w; ++x) out[x] = std::min(out[x], in[x]);
        }
    }
    return paper;
}

// The rise above the paper nearby that counts as a faint stroke. Paper grain lifts the typical rise of pixels that are
// plainly paper; the cut-off stays well above it so grain and JPEG noise never turn into specks.
int ChooseFaintThreshold(const std::vector<std::uint8_t>& ink, const std::vector<std::uint8_t>& paper) {
    std::uint64_t histogram[256] = {};
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) {
        if (ink[i] >= kInkFloor) continue;
        ++histogram[ink[i] - paper[i]];
        ++count;
    }
    std::uint64_t seen = 0;
    int median = 0;
    for (int v = 0; v < 256; ++v) {
        seen += histogram[v];
        if (seen * 2 >= count) {
            median = v;
            break;
        }
    }
    return std::clamp(3 * median + kFaintFloor, kFaintFloor, kInkFloor);
}

// The pixels of the canvas that the fitted picture covers completely; the padding around it is no part of any area.
QRect PictureRect(QSize picture, int edge) {
    if (edge <= 0 || picture.isEmpty()) return QRect(0, 0, picture.width(), picture.height());
    const double scale = std::min(double(edge) / picture.width(), double(edge) / picture.height());
    const double width = picture.width() * scale;
    const double height = picture.height() * scale;
    const double left = (edge - width) / 2;
    const double top = (edge - height) / 2;
    const int x0 = std::clamp(int(std::ceil(left - 1e-6)), 0, edge);
    const int y0 = std::clamp(int(std::ceil(top - 1e-6)), 0, edge);
    const int x1 = std::clamp(int(std::floor(left + width + 1e-6)), x0, edge);
    const int y1 = std::clamp(int(std::floor(top + height + 1e-6)), y0, edge);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// Pixels of solid strokes dominate the ink histogram above the floor; half their level separates stroke from paper
// for black, grey and coloured lines alike.
int ChooseThreshold(const std::vector<std::uint8_t>& ink) {
    std::uint64_t histogram[256] = {};
    for (std::uint8_t v : ink) ++histogram[v];
    std::uint64_t inked = 0;
    for (int v = kInkFloor; v < 256; ++v) inked += histogram[v];
    if (inked == 0) return kInkCeiling;
    // The level of the 75th percentile of inked pixels: the body of the strokes, not their antialiased rims.
    const std::uint64_t target = inked / 4;
    std::uint64_t seen = 0;
    int level = 255;
    for (int v = 255; v >= kInkFloor; --v) {
        seen += histogram[v];
        if (seen > target) {
            level = v;
            break;
        }
    }
    return std::clamp(level / 2, kInkFloor, kInkCeiling);
}

struct UnionFind {
    std::vector<int> parent;
    int Add() {
        parent.push_back(static_cast<int>(parent.size()));
        return parent.back();
    }
    int Find(int x) {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    }
    // The smaller root wins so that results never depend on the order of unions.
    int Unite(int a, int b) {
        a = Find(a);
        b = Find(b);
        if (a == b) return a;
        if (b < a) std::swap(a, b);
        parent[b] = a;
        return a;
    }
};

}  // namespace

int InkOf(QRgb c) { return 255 - std::min({qRed(c), qGreen(c), qBlue(c)}); }

QRgb RegionColour(int index, int count) {
    const auto i = static_cast<std::uint32_t>(index);
    if (count <= (1 << 18)) {
        // An odd multiplier and an xor-shift are both bijections of 18-bit numbers, so colours stay unique while
        // neighbouring indexes land far apart in colour space.
        std::uint32_t x = (i * 0x2F3B5u) & 0x3FFFFu;
        x ^= x >> 9;
        const auto channel = [](std::uint32_t six) { return static_cast<int>(six * 4 + 2); };
        return qRgb(channel((x >> 12) & 63), channel((x >> 6) & 63), channel(x & 63));
    }
    std::uint32_t x = (i * 0x9E3779u + 1u) & 0xFFFFFFu;
    x ^= x >> 12;
    // Pure white and black are left for paper and ink; with so many areas every other 24-bit value is fair game.
    if (x == 0xFFFFFFu) x = 0x000001u;
    return qRgb(static_cast<int>((x >> 16) & 255), static_cast<int>((x >> 8) & 255), static_cast<int>(x & 255));
}

QImage FitToCanvas(const QImage& image, int edge) {
    if (!image.isNull() && image.size() == QSize(edge, edge) && !image.hasAlphaChannel()) return ToRgb32(image);
    QImage canvas(edge, edge, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (image.isNull() || edge <= 0) return canvas;
    const double scale = std::min(double(edge) / image.width(), double(edge) / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    const QRectF target((edge - size.width()) / 2, (edge - size.height()) / 2, size.width(), size.height());
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (image.size() == canvas.size()) {
        painter.drawImage(0, 0, image);
    } else if (scale < 0.5) {
        // Smooth scaling from far above the canvas is slow and aliased when done in one step; a box-filtered halving
        // first keeps thin lines visible and the cost low.
        QImage reduced = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        while (std::min(double(edge) / reduced.width(), double(edge) / reduced.height()) < 0.5)
            reduced = reduced.scaled(reduced.width() / 2, reduced.height() / 2, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        painter.drawImage(target, reduced);
    } else {
        painter.drawImage(target, image);
    }
    return canvas;
}

std::optional<RegionMap> BuildRegionMap(const QImage& lineArt, QString* error, const RegionMapOptions& options) {
    if (lineArt.isNull() || lineArt.width() <= 0 || lineArt.height() <= 0) {
        if (error) *error = QStringLiteral("The line art is empty");
        return std::nullopt;
    }
    const QImage canvas =
        options.canvasEdge > 0 ? FitToCanvas(lineArt, options.canvasEdge) : [&] {
            QImage flat(lineArt.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter(&flat).drawImage(0, 0, lineArt);
            return flat;
        }();
    const int w = canvas.width();
    const int h = canvas.height();
    const std::size_t n = std::size_t(w) * std::size_t(h);
    // Pixel indexes are kept in 32 bits to halve the growth queue; no sensible canvas comes near the limit.
    if (n >= std::size_t(UINT32_MAX)) {
        if (error) *error = QStringLiteral("The line art is too large (%1 x %2)").arg(w).arg(h);
        return std::nullopt;
    }

    std::vector<std::uint8_t> ink(n);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        std::uint8_t* out = ink.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(InkOf(row[x]));
    }
    const int threshold = ChooseThreshold(ink);
    const double scale = options.canvasEdge > 0 ? double(options.canvasEdge) / std::max(lineArt.width(), lineArt.height())
                                                : 1.0;
    const int paperRadius = std::clamp(int(std::ceil(kPaperRadiusInPicturePixels * scale)), kPaperRadiusMin,
                                       kPaperRadiusMax);
    const std::vector<std::uint8_t> paper = LocalPaper(ink, w, h, paperRadius);
    const int faintThreshold = ChooseFaintThreshold(ink, paper);
    // The picture's own edge closes its areas as a line would, and the padding belongs to no area: an area the edge
    // left open can neither run round through the padding into another nor spill colour into it.
    const QRect picture = PictureRect(lineArt.size(), options.canvasEdge);
    std::vector<std::uint8_t> isLine(n);
    std::vector<std::uint8_t> isPadding(n);
    for (int y = 0; y < h; ++y) {
        const std::size_t base = std::size_t(y) * w;
        const bool paddingRow = y < picture.top() || y > picture.bottom();
        for (int x = 0; x < w; ++x) {
            const std::size_t i = base + x;
            isPadding[i] = paddingRow || x < picture.left() || x > picture.right();
            isLine[i] = isPadding[i] || ink[i] >= threshold || ink[i] - paper[i] >= faintThreshold;
        }
    }

    // Two-pass labelling of the 4-connected paper areas; line pixels stay unlabelled.
    std::vector<int> label(n, kUnlabelled);
    UnionFind sets;
    sets.parent.reserve(4096);
    for (int y = 0; y < h; ++y) {
        const std::size_t base = std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = base + x;
            if (isLine[i]) continue;
            const int left = x > 0 ? label[i - 1] : kUnlabelled;
            const int up = y > 0 ? label[i - w] : kUnlabelled;
            if (left == kUnlabelled && up == kUnlabelled) {
                label[i] = sets.Add();
            } else if (left == kUnlabelled) {
                label[i] = up;
            } else if (up == kUnlabelled || up == left) {
                label[i] = left;
            } else {
                label[i] = sets.Unite(left, up);
            }
        }
    }

    // Compact the sets to area indexes in scan order of their first pixel, counting each area's visible pixels.
    std::vector<int> areaOfSet(sets.parent.size(), kUnlabelled);
    std::vector<int> visible;
    for (std::size_t i = 0; i < n; ++i) {
        if (label[i] == kUnlabelled) continue;
        int& area = areaOfSet[sets.Find(label[i])];
        if (area == kUnlabelled) {
            area = static_cast<int>(visible.size());
            visible.push_back(0);
        }
        label[i] = area;
        ++visible[area];
    }

    if (visible.empty()) {
        // Nothing but ink: the whole picture is one area, so a fill still has something to paint.
        for (std::size_t i = 0; i < n; ++i) label[i] = isPadding[i] ? kUnlabelled : 0;
        visible.push_back(0);
    } else {
        // Share out the line pixels by a breadth-first growth from all areas at once. Each pixel joins the area that
        // reaches it first, which is the nearest in steps, and always from an already joined neighbour, so every
        // area stays 4-connected and meets its neighbours halfway under the line.
        std::vector<std::uint32_t> queue;
        queue.reserve(n / 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                if (label[i] == kUnlabelled) continue;
                const bool bordersLine = (x > 0 && label[i - 1] == kUnlabelled) ||
                                         (x + 1 < w && label[i + 1] == kUnlabelled) ||
                                         (y > 0 && label[i - w] == kUnlabelled) ||
                                         (y + 1 < h && label[i + w] == kUnlabelled);
                if (bordersLine) queue.push_back(static_cast<std::uint32_t>(i));
            }
        }
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::uint32_t i = queue[head];
            const int x = static_cast<int>(i % w);
            const int y = static_cast<int>(i / w);
            const int area = label[i];
            const auto visit = [&](std::size_t j) {
                if (label[j] == kUnlabelled && !isPadding[j]) {
                    label[j] = area;
                    queue.push_back(static_cast<std::uint32_t>(j));
                }
            };
            if (y > 0) visit(i - w);
            if (x > 0) visit(i - 1);
            if (x + 1 < w) visit(i + 1);
            if (y + 1 < h) visit(i + w);
        }

        // Merge specks into their largest neighbour (by visible pixels). A merged speck can still be below the size
        // when all its neighbours were specks too, hence the rounds; a speck without any neighbour is the whole
        // picture and stays.
        UnionFind merged;
        merged.parent.resize(visible.size());
        for (std::size_t a = 0; a < visible.size(); ++a) merged.parent[a] = static_cast<int>(a);
        std::vector<long long> size(visible.begin(), visible.end());
        for (int round = 0; round < 16; ++round) {
            std::vector<int> best(visible.size(), kUnlabelled);
            bool anySpeck = false;
            for (std::size_t a = 0; a < visible.size(); ++a)
                if (merged.Find(int(a)) == int(a) && size[a] < options.speckSize) anySpeck = true;
            if (!anySpeck) break;
            const auto consider = [&](int a, int b) {
                if (a == b || size[a] >= options.speckSize) return;
                int& current = best[a];
                if (current == kUnlabelled || size[b] > size[current] || (size[b] == size[current] && b < current))
                    current = b;
            };
            for (int y = 0; y < h; ++y) {
                const std::size_t base = std::size_t(y) * w;
                for (int x = 0; x < w; ++x) {
                    const int here = label[base + x];
                    if (here == kUnlabelled) continue;
                    const auto pair = [&](int there) {
                        // Equal labels are the common case and need no lookup.
                        if (there == here || there == kUnlabelled) return;
                        const int a = merged.Find(here);
                        const int b = merged.Find(there);
                        if (a == b) return;
                        consider(a, b);
                        consider(b, a);
                    };
                    if (x + 1 < w) pair(label[base + x + 1]);
                    if (y + 1 < h) pair(label[base + x + w]);
                }
            }
            // Smallest specks first, so a speck between two specks joins the one that has already grown.
            std::vector<int> order;
            for (std::size_t a = 0; a < visible.size(); ++a)
                if (best[a] != kUnlabelled) order.push_back(int(a));
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[a] < size[b]; });
            bool changed = false;
            for (int a : order) {
                const int ra = merged.Find(a);
                const int rb = merged.Find(best[a]);
                if (ra == rb || size[ra] >= options.speckSize) continue;
                const long long total = size[ra] + size[rb];
                const int root = merged.Unite(ra, rb);
                size[root] = total;
                changed = true;
            }
            if (!changed) break;
        }
        // Final indexes again in scan order, so the colours depend only on the picture.
        std::vector<int> finalIndex(visible.size(), kUnlabelled);
        int count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (label[i] == kUnlabelled) continue;
            int& index = finalIndex[merged.Find(label[i])];
            if (index == kUnlabelled) index = count++;
            label[i] = index;
        }
        visible.resize(count);
    }

    const int count = static_cast<int>(visible.size());
    std::vector<QRgb> palette(count);
    for (int a = 0; a < count; ++a) palette[a] = RegionColour(a, count);
    RegionMap result;
    result.image = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.image.scanLine(y));
        const int* in = label.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) row[x] = in[x] == kUnlabelled ? kNoArea : palette[in[x]];
    }
    result.regionCount = count;
    result.lineThreshold = threshold;
    result.faintThreshold = faintThreshold;
    return result;
}

std::optional<RegionMap> BuildRegionMapFile(const QString& inPath, const QString& outPath, QString* error,
                                            const RegionMapOptions& options) {
    const std::optional<QImage> lineArt = LoadImageFile(inPath, error);
    if (!lineArt) return std::nullopt;
    std::optional<RegionMap> map = BuildRegionMap(*lineArt, error, options);
    if (!map) return std::nullopt;
    if (!SavePng(map->image, outPath, error)) return std::nullopt;
    return map;
}

}  // namespace content
