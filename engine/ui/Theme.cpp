/*
 * Supplies the app's scale unit, fonts, icon glyphs and thumbnail columns. The constructor and
 * each change of primary screen lead to FollowScreen, which moves the DPI connections to that
 * screen and calls Measure; Measure recomputes the unit through UnitFor and emits unitChanged only
 * when it differs. The sizes in the header are multiples of that unit, so this one signal
 * refreshes them all. Font families are looked up once per process, and icon names map to code
 * points in a static table.
 */
#include "engine/ui/Theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <cmath>

namespace engine::ui {
namespace {

// Tries the families in order of preference, ignoring case. The fallback is returned without a
// check that it is installed.
QString FirstInstalled(std::initializer_list<const char*> families) {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : families)
    if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) return QString::fromLatin1(family);
  return QStringLiteral("DejaVu Sans");
}

// Code points of the Material Icons font, for the icons the app's screens use.
const QHash<QString, char16_t>& IconTable() {
  static const QHash<QString, char16_t> table{
      {"add", 0xe145},           {"arrow_back", 0xe5c4},    {"auto_awesome", 0xe65f},
      {"auto_fix_normal", 0xe664}, {"brush", 0xe3ae},         {"check", 0xe5ca},
      {"check_circle", 0xe86c},  {"chevron_left", 0xe5cb},  {"chevron_right", 0xe5cc},
      {"close", 0xe5cd},         {"cloud_off", 0xe2c1},     {"delete", 0xe872},
      {"done", 0xe876},
      {"download", 0xe2c4},      {"edit", 0xe3c9},          {"email", 0xe0be},
      {"error", 0xe000},         {"favorite", 0xe87d},      {"favorite_border", 0xe87e},
      {"format_color_fill", 0xe23a}, {"format_paint", 0xe243},  {"gesture", 0xe155},
      {"gradient", 0xe3e9},      {"grid_view", 0xe9b0},     {"history", 0xe889},
      {"home", 0xe88a},          {"image", 0xe3f4},         {"info", 0xe88e},
      {"menu", 0xe5d2},          {"more_vert", 0xe5d4},     {"music_note", 0xe405},
      {"ondemand_video", 0xe63a}, {"open_in_new", 0xe89e},   {"palette", 0xe40a},
      {"person", 0xe7fd},        {"photo_library", 0xe413}, {"play_arrow", 0xe037},
      {"redo", 0xe15a},          {"refresh", 0xe5d5},       {"restart_alt", 0xf053},
      {"save", 0xe161},
      {"search", 0xe8b6},        {"settings", 0xe8b8},      {"share", 0xe80d},
      {"star", 0xe838},          {"texture", 0xe421},       {"undo", 0xe166},
      {"visibility", 0xe8f4},    {"visibility_off", 0xe8f5}, {"warning", 0xe002},
      {"zoom_in", 0xe8ff},       {"zoom_out", 0xe900},
      // The drop menu's.
      {"account_circle", 0xe853}, {"apps", 0xe5c3},          {"description", 0xe873},
      {"lock", 0xe897},          {"music_off", 0xe440},     {"photo_camera", 0xe412},
      {"school", 0xe80c},        {"thumb_up", 0xe8dc},      {"volume_off", 0xe04f},
      {"volume_up", 0xe050},
      // The colouring screen's view.
      {"fullscreen", 0xe5d0},    {"fullscreen_exit", 0xe5d1},
      // The music bar's and the tutorials'.
      {"autorenew", 0xe863},     {"library_music", 0xe030}, {"stop", 0xe047},
      // The challenge screens'.
      {"arrow_forward", 0xe5c8}, {"emoji_events", 0xea65},  {"how_to_vote", 0xe175},
      {"lightbulb", 0xe0f0},     {"schedule", 0xe8b5},      {"whatshot", 0xe80e},
      // The sharing scene's.
      {"cloud_upload", 0xe2c3},  {"filter_frames", 0xe3de}, {"filter_none", 0xe3e0},
      {"line_style", 0xe919},    {"photo_filter", 0xe43b},  {"public", 0xe80b},
      {"blur_on", 0xe3a5},
      // Importing a picture of one's own.
      {"add_photo_alternate", 0xe43e},
  };
  return table;
}

}  // namespace

Theme::Theme(QObject* parent) : QObject(parent) {
  // Without a GUI application (a unit test of colours) there is no screen and a unit is a pixel.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Theme::FollowScreen);
  // The signal reports later changes only, so the present screen is taken up here.
  FollowScreen(QGuiApplication::primaryScreen());
}

qreal Theme::UnitFor(qreal logicalDpi, qreal devicePixelRatio) {
  // The logical DPI of a screen of standard density: Apple's platforms count 72, the others 96.
#if defined(Q_OS_MACOS) || defined(Q_OS_IOS)
  constexpr qreal standardDpi = 72;
#else
  constexpr qreal standardDpi = 96;
#endif
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  if (logicalDpi <= 0) return 1;
  // The size of a unit in device pixels, rounded to the nearest quarter and at least half a pixel.
  // At 110 DPI against 96 and ratio 1, 1.146 * 4 = 4.58 rounds to 5, giving 1.25.
  const qreal devicePixels = std::max(0.5, std::round(logicalDpi / standardDpi * ratio * 4) / 4);
  return devicePixels / ratio;
}

int Theme::columnsFor(qreal width, qreal spacing) const {
  const auto cell = [&](int columns) { return (width - (columns - 1) * spacing) / columns; };
  // Starts from the fewest columns that keep a thumbnail within the maximum, then drops columns
  // while one is under the minimum, which wins if both cannot hold. With unit 1 and spacing 16,
  // width 500 gives 516 / 236 = 2.19, so 3 columns of 156. Width 280 gives 2 columns of 132, under
  // 140, so it ends with 1 column of 280.
  int columns = std::max(1, int(std::ceil((width + spacing) / (MaxThumbnail * unit + spacing))));
  while (columns > 1 && cell(columns) < MinThumbnail * unit) --columns;
  return columns;
}

void Theme::FollowScreen(QScreen* screen) {
  // Without this the screen left behind would go on triggering Measure.
  if (followed) disconnect(followed, nullptr, this, nullptr);
  followed = screen;
  if (screen) {
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Theme::Measure);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &Theme::Measure);
  }
  Measure();
}

void Theme::Measure() {
  const qreal measured = followed ? UnitFor(followed->logicalDotsPerInch(), followed->devicePixelRatio()) : 1;
  // qFuzzyCompare is unreliable against 0, but neither side can be 0 because UnitFor returns a
  // positive size.
  if (qFuzzyCompare(measured, unit)) return;
  unit = measured;
  emit unitChanged();
}

const Theme& Theme::Get() {
  // Built on first use: if that comes before the QGuiApplication exists, the constructor returns
  // early and this instance keeps unit 1 and follows no screen.
  static const Theme theme;
  return theme;
}

QString Theme::TitleFont() const {
  // The result is kept for the whole process, so a font the app loads itself must be registered
  // before the first call to be found.
  static const QString family = FirstInstalled({"Quicksand", "Comfortaa"});
  return family;
}

QString Theme::TextFont() const {
  static const QString family = FirstInstalled({"Noto Sans", "DejaVu Sans"});
  return family;
}

QString Theme::IconFont() const {
  static const QString family = FirstInstalled({"Material Icons"});
  return family;
}

QString Theme::icon(const QString& name) const {
  auto it = IconTable().constFind(name);
  // The table's values are char16_t, so a single QChar holds each glyph; a code point above 0xFFFF
  // would need a wider type and a surrogate pair.
  return it == IconTable().constEnd() ? QString() : QString(QChar(*it));
}

QStringList Theme::IconNames() {
  // QHash keeps no order, so neither does this list.
  return IconTable().keys();
}

}  // namespace engine::ui
