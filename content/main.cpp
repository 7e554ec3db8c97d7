// plumvale-content: makes the procedural sample content and region maps from the command line.

#include "content/ArtworkPreviews.h"
#include "content/CatalogueSurvey.h"
#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/PaletteAssets.h"
#include "content/PhotoLineArt.h"
#include "content/PromoArt.h"
#include "content/RegionMap.h"
#include "content/SampleCatalogue.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

#include <malloc.h>
#include <unistd.h>

namespace {

// A picture should offer at least this many areas a finger can hit on a phone.
constexpr int kFewFingerAreas = 25;

// The %1 is filled with the family names when main builds the help text, so another percent sign
// followed by a digit would be read as a placeholder too. The text is kept by hand beside the
// command tests in main: a new command needs an entry here as well.
const char* const kUsage = R"(Commands:
  regions IN OUT                 region map of any line art (PNG, JPEG, ...), fitted into the canvas, as PNG
  photo IN OUT                   a photo made into line art of its main shapes, as PNG; tells photo from line art
  catalogue DIR                  generate the sample catalogue in DIR, or reuse a complete one
  survey DIR [SHEETS]            likeness and region figures of the catalogue in DIR; contact sheets into SHEETS
  palettes DIR                   write the palette assets (Inkmoor/...) under DIR
  lineart FAMILY SEED OUT        one line art; FAMILY is one of: %1
  colour LINEART REGIONS OUT     colour a picture's regions from a solid palette (--palette, --seed)
  previews ARTWORK OUTSTEM       write OUTSTEM-small.png, -large.png and -fallback.png
  banner OUT                     a house-advert banner (--title, --subtitle, --seed)
  avatar OUT                     a user avatar (--name, --seed, --edge)
)";

// Returns 1 so that a command can report and stop in one statement, as in "return Fail(error)".
// The message goes to stderr, which keeps it apart from the figures printed on stdout.
int Fail(const QString& message) {
    std::fprintf(stderr, "plumvale-content: %s\n", qPrintable(message));
    return 1;
}

QString FamilyList() {
    QStringList names;
    for (content::MotifFamily f : content::AllMotifFamilies()) names << content::MotifFamilyName(f).toLower();
    return names.join(QStringLiteral(", "));
}

}  // namespace

// The first positional argument picks the command, and each command block checks its argument
// count, does its work and returns by itself: 0 on success, 1 through Fail. The variables ok and
// error are shared by the blocks, which works because at most one block runs per call.
int main(int argc, char** argv) {
    // Every picture takes and frees buffers of several megabytes. By default the C library returns each one to the
    // system when it is freed and faults it in page by page for the next picture: a sixth of a catalogue's time.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    // 512 << 20 is 536,870,912, which still fits the int that mallopt takes. The mmap setting
    // alone would not be enough: buffers that then come from the heap could still be handed back
    // whenever the free space at its top grew past the trim limit.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // The tool never opens a window; fonts still need a platform, and the offscreen one works everywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("plumvale-content"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Procedural sample content for Plumvale: line art, region maps, palettes, banners.\n\n%1")
            .arg(QString::fromLatin1(kUsage).arg(FamilyList())));
    parser.addHelpOption();
    // edge, speck and threads carry no default here because the right one depends on the command:
    // without --edge an avatar gets 256 pixels and a line art kCanvasEdge. Options with a default,
    // such as seed, can be read with value() straight away.
    const QCommandLineOption edge("edge", "Canvas or image edge in pixels.", "pixels");
    const QCommandLineOption speck("speck", "Smallest area kept in a region map, in pixels.", "pixels");
    const QCommandLineOption threads("threads", "Worker threads for the catalogue (default: one per core).", "n");
    const QCommandLineOption seed("seed", "Seed for colours and pictures.", "n", "0");
    const QCommandLineOption palette("palette", "Solid palette name for colouring.", "name", "Rainbow");
    const QCommandLineOption title("title", "Banner title.", "text", "Colour something lovely");
    const QCommandLineOption subtitle("subtitle", "Banner subtitle.", "text", "");
    const QCommandLineOption name("name", "Avatar owner's name.", "text", "Plum Vale");
    parser.addOptions({edge, speck, threads, seed, palette, title, subtitle, name});
    parser.addPositionalArgument("command", "One of the commands listed above.");
    // parse() returns on bad input where process() would print and end the program itself, so
    // errors go through Fail with the tool's own prefix and --help is answered just below.
    if (!parser.parse(QGuiApplication::arguments())) return Fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) return Fail(QStringLiteral("no command given; see --help"));
    const QString command = args.first();
    // Counts the arguments after the command: "regions a.png b.png" gives three entries in args,
    // and need(2) holds because 3 == 2 + 1. An extra argument is refused just like a missing one.
    const auto need = [&](int count) { return args.size() == count + 1; };
    // An absent option yields the fallback and leaves *ok alone, which is why ok starts out as
    // true. A value that is not a number yields 0 and sets *ok to false, so the caller has to test
    // ok before using the number.
    const auto intOption = [&](const QCommandLineOption& option, int fallback, bool* ok) {
        if (!parser.isSet(option)) return fallback;
        return parser.value(option).toInt(ok);
    };
    bool ok = true;
    QString error;

    if (command == QLatin1String("regions")) {
        if (!need(2)) return Fail(QStringLiteral("usage: regions IN OUT"));
        content::RegionMapOptions options;
        // The fallbacks come from RegionMapOptions itself, so changing a default there changes the
        // tool too. A value of 0 passes the check below for both options; negative sizes and a
        // canvas above 16384 are refused.
        options.canvasEdge = intOption(edge, options.canvasEdge, &ok);
        options.speckSize = intOption(speck, options.speckSize, &ok);
        if (!ok || options.canvasEdge < 0 || options.canvasEdge > 16384 || options.speckSize < 0)
            return Fail(QStringLiteral("--edge and --speck take sensible non-negative numbers"));
        QElapsedTimer timer;
        timer.start();
        const auto map = content::BuildRegionMapFile(args[1], args[2], &error, options);
        if (!map) return Fail(error);
        std::printf("%d regions, line threshold %d, faint threshold %d, %lld ms\n", map->regionCount,
                    map->lineThreshold, map->faintThreshold,
                    static_cast<long long>(timer.elapsed()));
        return 0;
    }
    if (command == QLatin1String("photo")) {
        if (!need(2)) return Fail(QStringLiteral("usage: photo IN OUT"));
        QElapsedTimer timer;
        timer.start();
        const auto photo = content::LoadImageFile(args[1], &error);
        if (!photo) return Fail(error);
        // Both times are read from one running clock, so the drawing time is a difference: 40 ms
        // after decoding and 240 ms after drawing are printed as 40 and 200. Saving the PNG is in
        // neither.
        const qint64 decoded = timer.elapsed();
        const content::PhotoLineArt art(*photo);
        int areas = 0;
        const QImage drawing = art.Draw(&areas);
        const qint64 drawn = timer.elapsed();
        if (!content::SavePng(drawing, args[2], &error)) return Fail(error);
        std::printf("%s (paper %.2f, solid %.2f), %d areas, decoded in %lld ms, drawn in %lld ms\n",
                    art.IsPhoto() ? "photo" : "line art", art.Tone().paperShare, art.Tone().solidShare, areas,
                    static_cast<long long>(decoded), static_cast<long long>(drawn - decoded));
        return 0;
    }
    if (command == QLatin1String("catalogue")) {
        if (!need(1)) return Fail(QStringLiteral("usage: catalogue DIR"));
        content::CatalogueOptions options;
        options.edge = intOption(edge, options.edge, &ok);
        options.threads = intOption(threads, 0, &ok);
        if (!ok || options.edge > 16384) return Fail(QStringLiteral("--edge and --threads take numbers"));
        QElapsedTimer timer;
        timer.start();
        // On a terminal, one line that counts the pictures and guesses the time left; quiet in a build log.
        const bool terminal = isatty(STDOUT_FILENO) != 0;
        if (terminal) {
            // The callback may run on a worker thread, one call at a time, and borrows timer by
            // reference. That holds because timer is declared in this block and outlives the
            // EnsureSampleCatalogue call below.
            options.progress = [&timer](int done, int total) {
                // Assumes that the remaining pictures take as long as the average so far: 10 of 40
                // done after 5 s gives 5 * 30 / 10 = 15 s. The call comes after a picture is made,
                // so done is at least 1 and the division is defined.
                const double left = double(timer.elapsed()) / 1000.0 * (total - done) / done;
                // The carriage return rewrites the same line, and the trailing blanks wipe the
                // tail of a longer earlier text, as when 100 s becomes 99 s. No newline is
                // printed, hence the flush.
                std::printf("\r%d/%d pictures, about %.0f s left   ", done, total, left);
                std::fflush(stdout);
            };
        }
        const auto catalogue = content::EnsureSampleCatalogue(args[1], &error, options);
        // Erases the progress line before the result is tested, so that either the error or the
        // summary starts on an empty line.
        if (terminal && options.progress) std::printf("\r\033[K");
        if (!catalogue) return Fail(error);
        int pictures = 0;
        for (const auto& category : *catalogue) pictures += category.pictures.size();
        std::printf("%lld categories, %d pictures, %lld ms\n", static_cast<long long>(catalogue->size()), pictures,
                    static_cast<long long>(timer.elapsed()));
        return 0;
    }
    if (command == QLatin1String("survey")) {
        if (args.size() != 2 && args.size() != 3) return Fail(QStringLiteral("usage: survey DIR [SHEETS]"));
        // value(2) gives an empty string when SHEETS is left out, where args[2] would be out of
        // range.
        const auto survey = content::SurveyCatalogue(args[1], args.value(2), &error);
        if (!survey) return Fail(error);
        std::printf("%-12s %8s %8s %8s %8s %8s  %s\n", "category", "pictures", "closest", "mean", "fingerMin",
                    "speckMin", "closest pair");
        int total = 0;
        for (const auto& category : *survey) {
            int fingerMin = 1 << 30;
            int smallest = 1 << 30;
            for (const auto& picture : category.pictures) {
                fingerMin = std::min(fingerMin, picture.fingerAreas);
                smallest = std::min(smallest, picture.smallestArea);
            }
            total += category.pictures.size();
            std::printf("%-12s %8lld %8d %8.1f %8d %8d  %s\n", qPrintable(category.name),
                        static_cast<long long>(category.pictures.size()), category.closest, category.meanDistance,
                        fingerMin, smallest, qPrintable(category.closestPair));
        }
        // The pictures a finger finds little to colour in, fewest areas first.
        QList<QPair<int, QString>> sparse;
        for (const auto& category : *survey)
            for (const auto& picture : category.pictures)
                if (picture.fingerAreas < kFewFingerAreas)
                    sparse.append({picture.fingerAreas, category.name + QStringLiteral(": ") + picture.name});
        // Pairs compare by count first and then by text, so pictures with equal counts come out in
        // order of category and name. A picture with exactly kFewFingerAreas areas is not in the
        // list.
        std::sort(sparse.begin(), sparse.end());
        if (!sparse.isEmpty()) std::printf("fewer than %d finger-size areas:\n", kFewFingerAreas);
        for (const auto& [areas, name] : sparse) std::printf("  %3d  %s\n", areas, qPrintable(name));
        std::printf("%d pictures; finger size: %dx%d px at %d px width; hash distances of %d bits\n", total,
                    content::kFingerSquare, content::kFingerSquare, content::kPhoneCanvasWidth, content::kHashBits);
        return 0;
    }
    if (command == QLatin1String("palettes")) {
        if (!need(1)) return Fail(QStringLiteral("usage: palettes DIR"));
        if (!content::WritePaletteAssets(args[1], &error)) return Fail(error);
        return 0;
    }
    if (command == QLatin1String("lineart")) {
        if (!need(3)) return Fail(QStringLiteral("usage: lineart FAMILY SEED OUT"));
        std::optional<content::MotifFamily> family;
        for (content::MotifFamily f : content::AllMotifFamilies())
            if (content::MotifFamilyName(f).compare(args[1], Qt::CaseInsensitive) == 0) family = f;
        if (!family) return Fail(QStringLiteral("unknown family %1; one of: %2").arg(args[1], FamilyList()));
        const quint64 pictureSeed = args[2].toULongLong(&ok);
        const int size = intOption(edge, content::kCanvasEdge, &ok);
        if (!ok || size < 16 || size > 16384) return Fail(QStringLiteral("SEED and --edge take numbers"));
        const content::LineArt art = content::GenerateLineArt(*family, pictureSeed, size);
        if (!content::SavePng(art.image, args[3], &error)) return Fail(error);
        std::printf("%s\n", qPrintable(art.name));
        return 0;
    }
    if (command == QLatin1String("colour")) {
        if (!need(3)) return Fail(QStringLiteral("usage: colour LINEART REGIONS OUT"));
        const auto lineArt = content::LoadImageFile(args[1], &error);
        if (!lineArt) return Fail(error);
        const auto regions = content::LoadImageFile(args[2], &error);
        if (!regions) return Fail(error);
        QList<QColor> colours;
        // The list stays empty unless a name matches, and the test below takes that for an unknown
        // palette.
        for (const auto& p : content::SolidPalettes())
            if (p.name.compare(parser.value(palette), Qt::CaseInsensitive) == 0) colours = p.colours;
        if (colours.isEmpty()) return Fail(QStringLiteral("unknown palette %1").arg(parser.value(palette)));
        const auto coloured = content::ColourIt(*lineArt, *regions, colours, parser.value(seed).toULongLong(), &error);
        // The order matters: the picture is dereferenced for saving only after the first test has
        // shown that there is one. Both steps leave their reason in error.
        if (!coloured || !content::SavePng(*coloured, args[3], &error)) return Fail(error);
        return 0;
    }
    if (command == QLatin1String("previews")) {
        if (!need(2)) return Fail(QStringLiteral("usage: previews ARTWORK OUTSTEM"));
        const auto artwork = content::LoadImageFile(args[1], &error);
        if (!artwork) return Fail(error);
        const content::ArtworkPreviews previews = content::MakeArtworkPreviews(*artwork);
        // Stops at the first file that cannot be written; files saved before it stay on disk.
        if (!content::SavePng(previews.small, args[2] + "-small.png", &error) ||
            !content::SavePng(previews.large, args[2] + "-large.png", &error) ||
            !content::SavePng(previews.fallback, args[2] + "-fallback.png", &error))
            return Fail(error);
        return 0;
    }
    if (command == QLatin1String("banner")) {
        if (!need(1)) return Fail(QStringLiteral("usage: banner OUT"));
        content::BannerSpec request;
        request.title = parser.value(title);
        request.subtitle = parser.value(subtitle);
        request.seed = parser.value(seed).toULongLong();
        if (!content::SavePng(content::MakeHouseAdBanner(request), args[1], &error)) return Fail(error);
        return 0;
    }
    if (command == QLatin1String("avatar")) {
        if (!need(1)) return Fail(QStringLiteral("usage: avatar OUT"));
        const int size = intOption(edge, 256, &ok);
        if (!ok || size < 16 || size > 4096) return Fail(QStringLiteral("--edge takes a number from 16 to 4096"));
        if (!content::SavePng(content::MakeAvatar(parser.value(name), parser.value(seed).toULongLong(), size), args[1],
                              &error))
            return Fail(error);
        return 0;
    }
    // Reached only when no block above matched, since each of them returns.
    return Fail(QStringLiteral("unknown command %1; see --help").arg(command));
}
