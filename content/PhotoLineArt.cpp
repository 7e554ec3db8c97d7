#include "content/PhotoLineArt.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace content {

namespace {

// Paper: within this many grey levels of the lightest pixel nearby, and no more colourful than this.
constexpr int kPaperRise = 24;
constexpr int kPaperChroma = 32;
// Paper darker than this is no paper but a dark picture.
constexpr int kPaperDarkest = 110;
// "Nearby", and the reach of half a stroke, in pixels of a working copy 480 pixels long.
constexpr double kPaperRadius = 5;
constexpr double kStrokeReach = 3;
// Measured working copies: line art of every kind (the generated families, clean, grey, coloured, faint, JPEG, and
// photographed on unevenly lit, noisy paper) keeps 0.77 to 0.99 of its pixels at paper level and at most 0.01 out of
// a stroke's reach; photos of people, animals, things, interiors and landscapes have 0.00 to 0.53 paper and 0.22 to
// 1.00 out of reach. Drawings with large solid fills sit between the two and count as photos.
constexpr double kLineArtPaper = 0.5;
constexpr double kLineArtSolid = 0.15;

// Mean shift flattens each shape's texture and shading while keeping the edges between shapes sharp, which is what
// a segmentation by colour needs; radii in working pixels and colour levels.
constexpr double kShiftSpatial = 5;
constexpr double kShiftColour = 20;
// Graph segmentation: a boundary stays where the colour step across it is larger than the variation inside both
// shapes plus this constant divided by their size (colour steps in Lab units times 8), so small shapes need a
// clear edge and large ones a strong one.
constexpr double kMergeScale = 1200;
// Neighbouring shapes closer in mean colour than this (Lab units) are one: the bands of a sky's gradient. Higher
// values chain across soft edges (a cloud into the sky).
constexpr double kAlike = 4;
// Neighbouring shapes between which the photo steps by less than this on average (Lab units a pixel) are one: the
// terraces smoothing leaves in a gradient, where a real edge, however soft, steps more.
constexpr double kFlatStep = 2.5;
// A shape may be this much smaller than a fingertip's square (37 x 37 pixels of a canvas shown 540 wide): most are
// larger, and a window or a mouth is worth a careful tap.
constexpr double kLeastOfFinger = 0.6;
// Boundaries are smoothed over about this many working pixels.
constexpr double kSmoothRadius = 3;

struct Sets {
    std::vector<int> parent;
    std::vector<int> size;
    explicit Sets(std::size_t n) : parent(n), size(n, 1) { std::iota(parent.begin(), parent.end(), 0); }
    int Find(int x) {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    }
    // The smaller root wins, so results never depend on the order of unions.
    int Unite(int a, int b) {
        if (b < a) std::swap(a, b);
        parent[b] = a;
        size[a] += size[b];
        return a;
    }
};

struct Edge {
    std::uint32_t a;
    std::uint32_t b;
};

// The 4-neighbour edges of the working copy sorted by their colour step (a counting sort on quantised steps).
std::vector<Edge> SortedEdges(const cv::Mat& lab, std::vector<std::uint16_t>* steps) {
    const int w = lab.cols, h = lab.rows;
    std::vector<Edge> edges;
    std::vector<std::uint16_t> step;
    edges.reserve(std::size_t(w) * h * 2);
    step.reserve(edges.capacity());
    const auto stepOf = [](const cv::Vec3f& p, const cv::Vec3f& q) {
        return std::uint16_t(std::min(65535.0, 8.0 * cv::norm(p - q)));
    };
    for (int y = 0; y < h; ++y) {
        const auto* row = lab.ptr<cv::Vec3f>(y);
        const auto* below = y + 1 < h ? lab.ptr<cv::Vec3f>(y + 1) : nullptr;
        for (int x = 0; x < w; ++x) {
            const auto i = std::uint32_t(y * w + x);
            if (x + 1 < w) {
                edges.push_back({i, i + 1});
                step.push_back(stepOf(row[x], row[x + 1]));
            }
            if (below) {
                edges.push_back({i, i + std::uint32_t(w)});
                step.push_back(stepOf(row[x], below[x]));
            }
        }
    }
    const int top = step.empty() ? 0 : *std::max_element(step.begin(), step.end());
    std::vector<std::uint32_t> start(std::size_t(top) + 2, 0);
    for (std::uint16_t s : step) ++start[std::size_t(s) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<Edge> sorted(edges.size());
    steps->resize(edges.size());
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const std::uint32_t at = start[step[e]]++;
        sorted[at] = edges[e];
        (*steps)[at] = step[e];
    }
    return sorted;
}

// Joins every set smaller than minSize to its neighbour across the weakest edge, weakest edges first.
void MergeSmall(Sets& sets, const std::vector<Edge>& edges, int minSize) {
    for (const Edge& e : edges) {
        const int a = sets.Find(int(e.a));
        const int b = sets.Find(int(e.b));
        if (a != b && (sets.size[a] < minSize || sets.size[b] < minSize)) sets.Unite(a, b);
    }
}

int CountSets(Sets& sets) {
    int count = 0;
    for (std::size_t i = 0; i < sets.parent.size(); ++i) count += sets.Find(int(i)) == int(i);
    return count;
}

// Joins neighbouring sets that are alike: their mean colours differ by less than `alike` (Lab units), or the photo
// steps by less than `flat` on average across the boundary between them (the terraces that smoothing leaves in a
// gradient); most alike first. Then, while there are more than `most` sets, the closest in mean colour of those
// left. A set takes part in one union a round, so the means it is judged by stay true; rounds repeat until
// nothing changes. `step` is the photo's step across each edge.
void MergeAlike(Sets& sets, const cv::Mat& lab, const std::vector<Edge>& edges, const std::vector<float>& step,
                double alike, double flat, int most) {
    const std::size_t n = sets.parent.size();
    const auto* pixel = reinterpret_cast<const cv::Vec3f*>(lab.data);
    struct Border {
        int a, b;
        float step;
        bool operator<(const Border& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    for (int round = 0; round < 64; ++round) {
        std::vector<cv::Vec3d> sum(n, cv::Vec3d(0, 0, 0));
        for (std::size_t i = 0; i < n; ++i) sum[std::size_t(sets.Find(int(i)))] += cv::Vec3d(pixel[i]);
        std::vector<Border> borders;
        for (std::size_t e = 0; e < edges.size(); ++e) {
            const int a = sets.Find(int(edges[e].a)), b = sets.Find(int(edges[e].b));
            if (a != b) borders.push_back({std::min(a, b), std::max(a, b), step[e]});
        }
        std::sort(borders.begin(), borders.end());
        const auto mean = [&](int s) { return sum[std::size_t(s)] / double(sets.size[std::size_t(s)]); };
        struct Pair {
            double key;
            int a, b;
            bool operator<(const Pair& o) const { return key != o.key ? key < o.key : a != o.a ? a < o.a : b < o.b; }
        };
        std::vector<Pair> pairs;
        for (std::size_t first = 0; first < borders.size();) {
            std::size_t last = first;
            double across = 0;
            while (last < borders.size() && borders[last].a == borders[first].a && borders[last].b == borders[first].b)
                across += borders[last++].step;
            across /= double(last - first);
            const int a = borders[first].a, b = borders[first].b;
            const double difference = cv::norm(mean(a) - mean(b));
            pairs.push_back({alike > 0 ? std::min(difference / alike, across / flat) : difference, a, b});
            first = last;
        }
        std::sort(pairs.begin(), pairs.end());
        int count = CountSets(sets);
        std::vector<char> taken(n, 0);
        bool changed = false;
        for (const Pair& p : pairs) {
            if ((alike <= 0 || p.key >= 1) && count <= most) break;
            if (taken[std::size_t(p.a)] || taken[std::size_t(p.b)]) continue;
            taken[std::size_t(p.a)] = taken[std::size_t(p.b)] = 1;
            sets.Unite(p.a, p.b);
            --count;
            changed = true;
        }
        if (!changed) break;
    }
}

// Each pixel takes the shape whose blurred mask is strongest there: boundaries lose the steps and hairs that
// segmentation leaves and run as smooth curves, and parts of a shape thinner than the blur vanish into their
// neighbours. Each mask is blurred only around its shape's bounding box.
std::vector<int> Smoothed(Sets& sets, int w, int h, int radius) {
    const std::size_t n = std::size_t(w) * h;
    std::vector<int> label(n);
    std::vector<int> index(n, -1);
    std::vector<cv::Rect> boxes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            int& shape = index[std::size_t(sets.Find(int(i)))];
            if (shape < 0) {
                shape = int(boxes.size());
                boxes.emplace_back(x, y, 1, 1);
            }
            label[i] = shape;
            boxes[std::size_t(shape)] |= cv::Rect(x, y, 1, 1);
        }
    std::vector<int> out(label);
    cv::Mat strongest(h, w, CV_8U, cv::Scalar(0));
    const cv::Rect all(0, 0, w, h);
    const cv::Size box(2 * radius + 1, 2 * radius + 1);
    for (std::size_t shape = 0; shape < boxes.size(); ++shape) {
        const cv::Rect& b = boxes[shape];
        const cv::Rect roi = cv::Rect(b.x - 2 * radius, b.y - 2 * radius, b.width + 4 * radius, b.height + 4 * radius) & all;
        cv::Mat mask(roi.size(), CV_8U);
        for (int y = 0; y < roi.height; ++y) {
            const int* in = label.data() + std::size_t(roi.y + y) * w + roi.x;
            auto* m = mask.ptr<std::uint8_t>(y);
            for (int x = 0; x < roi.width; ++x) m[x] = in[x] == int(shape) ? 255 : 0;
        }
        // Two box blurs come close to a Gaussian at a fraction of its cost.
        cv::blur(mask, mask, box, cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(mask, mask, box, cv::Point(-1, -1), cv::BORDER_REPLICATE);
        for (int y = 0; y < roi.height; ++y) {
            const auto* m = mask.ptr<std::uint8_t>(y);
            auto* best = strongest.ptr<std::uint8_t>(roi.y + y) + roi.x;
            int* o = out.data() + std::size_t(roi.y + y) * w + roi.x;
            for (int x = 0; x < roi.width; ++x)
                if (m[x] > best[x]) {
                    best[x] = m[x];
                    o[x] = int(shape);
                }
        }
    }
    return out;
}

}  // namespace

PhotoLineArt::PhotoLineArt(const QImage& picture, const PhotoLineArtOptions& options) : options(options) {
    if (picture.isNull()) return;
    // Premultiplied pixels scale correctly and composite over white by adding the missing coverage.
    const QImage source = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                            : QImage::Format_RGB32);
    const double scale = std::min(1.0, double(options.workingEdge) / std::max(source.width(), source.height()));
    width = std::max(1, int(std::lround(source.width() * scale)));
    height = std::max(1, int(std::lround(source.height() * scale)));
    const cv::Mat full(source.height(), source.width(), CV_8UC4, const_cast<uchar*>(source.constBits()),
                       std::size_t(source.bytesPerLine()));
    cv::Mat small;
    cv::resize(full, small, cv::Size(width, height), 0, 0, cv::INTER_AREA);
    bgr.resize(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const auto* in = small.ptr<cv::Vec4b>(y);
        std::uint8_t* out = bgr.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const int over = 255 - in[x][3];
            for (int c = 0; c < 3; ++c) out[3 * x + c] = std::uint8_t(std::min(255, in[x][c] + over));
        }
    }

    const cv::Mat colour(height, width, CV_8UC3, bgr.data());
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    const double unit = std::max(width, height) / 480.0;
    const int radius = std::max(1, int(std::lround(kPaperRadius * unit)));
    cv::Mat lightest;
    cv::dilate(grey, lightest, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * radius + 1, 2 * radius + 1)));
    cv::Mat paper(height, width, CV_8U);
    for (int y = 0; y < height; ++y) {
        const auto* c = colour.ptr<cv::Vec3b>(y);
        const auto* g = grey.ptr<std::uint8_t>(y);
        const auto* l = lightest.ptr<std::uint8_t>(y);
        auto* p = paper.ptr<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            const int chroma = std::max({c[x][0], c[x][1], c[x][2]}) - std::min({c[x][0], c[x][1], c[x][2]});
            p[x] = l[x] >= kPaperDarkest && g[x] + kPaperRise >= l[x] && chroma <= kPaperChroma ? 255 : 0;
        }
    }
    const int reach = std::max(1, int(std::lround(kStrokeReach * unit)));
    cv::Mat nearPaper;
    cv::dilate(paper, nearPaper, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * reach + 1, 2 * reach + 1)));
    const double n = double(width) * height;
    tone.paperShare = cv::countNonZero(paper) / n;
    tone.solidShare = 1.0 - cv::countNonZero(nearPaper) / n;
}

bool PhotoLineArt::IsPhoto() const {
    if (bgr.empty()) return false;
    return tone.paperShare < kLineArtPaper || tone.solidShare > kLineArtSolid;
}

int PhotoLineArt::PocketSize() const {
    const double finger = double(options.fingerEdge) / options.shownWidth * kCanvasEdge;
    return int(finger * finger / 4);
}

QImage PhotoLineArt::Draw(int* areas) const {
    const double outScale = double(options.outputEdge) / std::max(width, height);
    const int outW = std::max(1, int(std::lround(width * outScale)));
    const int outH = std::max(1, int(std::lround(height * outScale)));
    QImage drawing(outW, outH, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    if (areas) *areas = bgr.empty() ? 0 : 1;
    if (bgr.empty()) return drawing;

    const cv::Mat colour(height, width, CV_8UC3, const_cast<std::uint8_t*>(bgr.data()));
    const double unit = std::max(width, height) / 480.0;
    cv::Mat flat;
    cv::pyrMeanShiftFiltering(colour, flat, kShiftSpatial * unit, kShiftColour, 1);
    cv::Mat lab;
    flat.convertTo(lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(lab, lab, cv::COLOR_BGR2Lab);

    std::vector<std::uint16_t> steps;
    const std::vector<Edge> edges = SortedEdges(lab, &steps);
    // The photo's own step across each edge, barely blurred, tells a gradient's terraces from an edge.
    std::vector<float> photoStep(edges.size());
    {
        cv::Mat blurred;
        cv::GaussianBlur(colour, blurred, cv::Size(0, 0), unit);
        blurred.convertTo(blurred, CV_32FC3, 1.0 / 255);
        cv::cvtColor(blurred, blurred, cv::COLOR_BGR2Lab);
        const auto* p = reinterpret_cast<const cv::Vec3f*>(blurred.data);
        for (std::size_t e = 0; e < edges.size(); ++e) photoStep[e] = float(cv::norm(p[edges[e].a] - p[edges[e].b]));
    }
    const std::size_t n = std::size_t(width) * height;
    Sets sets(n);
    {
        const double k = kMergeScale * unit * unit;
        std::vector<double> inner(n, k);  // the largest step inside each set plus k / size
        for (std::size_t e = 0; e < edges.size(); ++e) {
            const int a = sets.Find(int(edges[e].a));
            const int b = sets.Find(int(edges[e].b));
            if (a == b || steps[e] > std::min(inner[a], inner[b])) continue;
            const int root = sets.Unite(a, b);
            inner[root] = steps[e] + k / sets.size[root];
        }
    }
    // The canvas shows the long side across the screen's width; areas below a fingertip's square there go.
    const double finger = double(options.fingerEdge) / options.shownWidth * std::max(width, height);
    const int minSize = int(std::ceil(kLeastOfFinger * finger * finger));
    MergeSmall(sets, edges, minSize);

    MergeAlike(sets, lab, edges, photoStep, kAlike, kFlatStep, options.maxAreas);
    const std::vector<int> label = Smoothed(sets, width, height, std::max(1, int(std::lround(kSmoothRadius * unit))));
    // Smoothing may cut a thin piece off a shape: label connected pieces afresh and merge the small ones again.
    Sets pieces(n);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            if (x + 1 < width && label[i] == label[i + 1]) {
                const int a = pieces.Find(int(i)), b = pieces.Find(int(i + 1));
                if (a != b) pieces.Unite(a, b);
            }
            if (y + 1 < height && label[i] == label[i + width]) {
                const int a = pieces.Find(int(i)), b = pieces.Find(int(i + width));
                if (a != b) pieces.Unite(a, b);
            }
        }
    MergeSmall(pieces, edges, minSize);
    MergeAlike(pieces, lab, edges, photoStep, 0, 0, options.maxAreas);
    if (areas) *areas = CountSets(pieces);

    // A boundary pixel wherever the shape changes to the right or below, and a frame round the picture, so that
    // its edge shows on the page as the side of the areas it closes; scaled up and blurred, the staircase of pixels
    // becomes a smooth line of even width that stays closed at every angle.
    cv::Mat boundary(height, width, CV_32F, cv::Scalar(0));
    for (int y = 0; y < height; ++y) {
        auto* row = boundary.ptr<float>(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const int here = pieces.Find(int(i));
            if (x == 0 || y == 0 || x + 1 == width || y + 1 == height ||
                (x + 1 < width && pieces.Find(int(i + 1)) != here) ||
                (y + 1 < height && pieces.Find(int(i + width)) != here))
                row[x] = 1.0f;
        }
    }
    cv::Mat lines;
    cv::resize(boundary, lines, cv::Size(outW, outH), 0, 0, cv::INTER_LINEAR);
    const double sigma = 0.6 * outScale;
    cv::GaussianBlur(lines, lines, cv::Size(0, 0), sigma);
    // Ink rises from nothing to full over a band of the blurred boundary: a dark core with antialiased rims.
    constexpr float kInkFrom = 0.10f, kInkTo = 0.22f;
    constexpr int kInk = 30;
    for (int y = 0; y < outH; ++y) {
        const float* in = lines.ptr<float>(y);
        auto* out = reinterpret_cast<QRgb*>(drawing.scanLine(y));
        for (int x = 0; x < outW; ++x) {
            const float t = std::clamp((in[x] - kInkFrom) / (kInkTo - kInkFrom), 0.0f, 1.0f);
            if (t <= 0) continue;
            const int v = int(std::lround(255 - t * (255 - kInk)));
            out[x] = qRgb(v, v, v);
        }
    }
    return drawing;
}

}  // namespace content
