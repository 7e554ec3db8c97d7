#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QScreen;

namespace engine::ui {

// The one look of the app: colours, fonts, sizes and timings every screen reads, so that all
// screens read as one product. QML reaches it as the singleton `Theme` of `Plumvale.Engine.Ui`.
class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor background READ Background CONSTANT)
  Q_PROPERTY(QColor surface READ Surface CONSTANT)
  Q_PROPERTY(QColor accent READ Accent CONSTANT)
  Q_PROPERTY(QColor accentPressed READ AccentPressed CONSTANT)
  Q_PROPERTY(QColor accentSoft READ AccentSoft CONSTANT)
  Q_PROPERTY(QColor onAccent READ OnAccent CONSTANT)
  Q_PROPERTY(QColor text READ Text CONSTANT)
  Q_PROPERTY(QColor textMuted READ TextMuted CONSTANT)
  Q_PROPERTY(QColor divider READ Divider CONSTANT)
  Q_PROPERTY(QColor danger READ Danger CONSTANT)
  Q_PROPERTY(QColor success READ Success CONSTANT)
  Q_PROPERTY(QColor shadow READ Shadow CONSTANT)
  Q_PROPERTY(QColor backdrop READ Backdrop CONSTANT)
  Q_PROPERTY(QColor toastBackground READ ToastBackground CONSTANT)
  // One density-independent unit in logical pixels: every size of every screen is a number of these.
  Q_PROPERTY(qreal unit READ Unit NOTIFY unitChanged)
  Q_PROPERTY(qreal cardRadius READ CardRadius NOTIFY unitChanged)
  Q_PROPERTY(qreal spacingSmall READ SpacingSmall NOTIFY unitChanged)
  Q_PROPERTY(qreal spacing READ Spacing NOTIFY unitChanged)
  Q_PROPERTY(qreal spacingLarge READ SpacingLarge NOTIFY unitChanged)
  Q_PROPERTY(qreal touchTarget READ TouchTarget NOTIFY unitChanged)
  Q_PROPERTY(qreal iconSize READ IconSize NOTIFY unitChanged)
  Q_PROPERTY(qreal readableWidth READ ReadableWidth NOTIFY unitChanged)
  Q_PROPERTY(int captionSize READ CaptionSize NOTIFY unitChanged)
  Q_PROPERTY(int bodySize READ BodySize NOTIFY unitChanged)
  Q_PROPERTY(int titleSize READ TitleSize NOTIFY unitChanged)
  Q_PROPERTY(int headlineSize READ HeadlineSize NOTIFY unitChanged)
  Q_PROPERTY(QString titleFont READ TitleFont CONSTANT)
  Q_PROPERTY(QString textFont READ TextFont CONSTANT)
  Q_PROPERTY(QString iconFont READ IconFont CONSTANT)
  Q_PROPERTY(qreal showDuration READ ShowDuration CONSTANT)
  Q_PROPERTY(qreal toastDuration READ ToastDuration CONSTANT)

 public:
  explicit Theme(QObject* parent = nullptr);

  // The values for C++ code (the same for every engine).
  static const Theme& Get();

  QColor Background() const { return QColor(0xFB, 0xF6, 0xF1); }
  QColor Surface() const { return Qt::white; }
  QColor Accent() const { return QColor(0x7B, 0x3F, 0x8C); }
  QColor AccentPressed() const { return QColor(0x5E, 0x2C, 0x6C); }
  QColor AccentSoft() const { return QColor(0xEE, 0xE1, 0xF2); }
  QColor OnAccent() const { return Qt::white; }
  QColor Text() const { return QColor(0x3A, 0x3A, 0x3C); }
  QColor TextMuted() const { return QColor(0x6B, 0x65, 0x70); }  // 4.5:1 or better on the background and on cards
  QColor Divider() const { return QColor(0xE9, 0xE1, 0xDA); }
  QColor Danger() const { return QColor(0xC6, 0x3C, 0x3C); }
  QColor Success() const { return QColor(0x2F, 0x8F, 0x5B); }
  QColor Shadow() const { return QColor(0, 0, 0, 40); }
  QColor Backdrop() const { return QColor(0x1E, 0x14, 0x22, 140); }
  QColor ToastBackground() const { return QColor(0x3A, 0x3A, 0x3C, 235); }
  qreal Unit() const { return unit; }
  qreal CardRadius() const { return 12 * unit; }
  qreal SpacingSmall() const { return 8 * unit; }
  qreal Spacing() const { return 16 * unit; }
  qreal SpacingLarge() const { return 24 * unit; }
  qreal TouchTarget() const { return 48 * unit; }
  qreal IconSize() const { return 24 * unit; }
  // The widest a panel or a block of text grows on a wide window, so lines stay easy to read.
  qreal ReadableWidth() const { return 560 * unit; }
  int CaptionSize() const { return FontPixels(12); }
  int BodySize() const { return FontPixels(15); }
  int TitleSize() const { return FontPixels(20); }
  int HeadlineSize() const { return FontPixels(26); }
  // Families resolved against the installed fonts, falling back to DejaVu Sans.
  QString TitleFont() const;
  QString TextFont() const;
  QString IconFont() const;
  qreal ShowDuration() const { return 0.25; }
  qreal ToastDuration() const { return 2.5; }

  // The glyph of a Material Design icon by its name ("home", "share"), or an empty text for an
  // unknown name, so a misspelt icon shows nothing rather than a wrong picture.
  Q_INVOKABLE QString icon(const QString& name) const;
  static QStringList IconNames();

  // How many columns of thumbnails fit `width` with `spacing` between them: as few as keep each
  // thumbnail at most MaxThumbnail units wide, but never so many that one is under MinThumbnail.
  Q_INVOKABLE int columnsFor(qreal width, qreal spacing) const;
  static constexpr qreal MinThumbnail = 140;
  static constexpr qreal MaxThumbnail = 220;

  // The unit for a screen of `logicalDpi` shown at `devicePixelRatio`: 1 at the platform's standard
  // density, rounded so that a unit covers a whole quarter of a device pixel and lines stay crisp.
  static qreal UnitFor(qreal logicalDpi, qreal devicePixelRatio);

 signals:
  void unitChanged();

 private:
  int FontPixels(int units) const { return qMax(1, qRound(units * unit)); }
  void FollowScreen(QScreen* screen);
  void Measure();

  qreal unit = 1;
  QPointer<QScreen> followed;
};

}  // namespace engine::ui
