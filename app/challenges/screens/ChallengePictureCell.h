#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <optional>

#include "app/challenges/screens/PreviewLoader.h"
#include "app/core/ChallengeRecords.h"
#include "engine/core/Component.h"

namespace app {

// A cell of a recycling list of challenge pictures: shown item i, it takes picture i of the
// challenge service and shows its small preview; taken back into the pool it gives up its
// download and forgets the picture.
class ChallengePictureCell : public engine::Component {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  // The preview is on its way.
  Q_PROPERTY(bool loading READ Loading NOTIFY changed)
  Q_PROPERTY(bool hasPicture READ HasPicture NOTIFY changed)
  Q_PROPERTY(int pictureId READ PictureId NOTIFY changed)
  Q_PROPERTY(QString votesText READ VotesText NOTIFY changed)
  // The average rating with one decimal, in the device's number format.
  Q_PROPERTY(QString ratingText READ RatingText NOTIFY changed)
  Q_PROPERTY(QString authorName READ AuthorName NOTIFY changed)

 public:
  Q_INVOKABLE void ScrollCellIndex(int idx);
  Q_INVOKABLE void ScrollCellReturn();
  void InitCell(const ChallengePicture& pic);

  const std::optional<ChallengePicture>& Picture() const { return picture; }
  bool Loading() const { return loader.IsLoading(); }
  bool HasPicture() const { return hasPicture; }
  int PictureId() const { return picture ? picture->id : 0; }
  QString VotesText() const;
  QString RatingText() const;
  QString AuthorName() const;

 signals:
  void changed();

 protected:
  ChallengePictureCell(PreviewLoader::Cache cache, QObject* parent);
  void OnDestroy() override;
  // The picture behind item `idx`.
  virtual std::optional<ChallengePicture> PictureAt(int idx) const;
  // The cell shows another picture, or none.
  virtual void PictureChanged() {}
  void GetAndSetImage();

  std::optional<ChallengePicture> picture;

 private:
  void ShowTexture(const engine::Texture& texture);

  PreviewLoader::Cache cache;
  PreviewLoader loader{this};
  QPointer<QQuickItem> mainImage;
  bool hasPicture = false;
};

}  // namespace app
