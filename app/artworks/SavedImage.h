#pragma once

#include "app/artworks/SavedPictureModel.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace app {

// One saved artwork in the index: which picture it was coloured from, its id (which names its
// four files), where it came from and when it was last saved.
struct SavedImage {
  QString imageName;
  QString imageInternalId;
  QString imageServerId;
  QString imageCategoryId;
  QString timeStamp;
  QString imageChallengeId;
  bool isChallengeImage = false;
  SavedPictureModel normalImageModel;

  // The four files of the artwork in the save folder.
  QString GetMainImagePath() const;
  QString GetIconImagePath() const;
  QString GetMainOutlinePath() const;
  QString GetRegionImagePath() const;
  // This record on its own beside the four files, so that a lost or damaged index can be
  // rebuilt whole. Older versions take it for no artwork of theirs and leave it alone.
  QString GetRecordPath() const;
  // Present only while the artwork is being deleted: a start that finds it finishes the deletion.
  QString GetDeletionMarkerPath() const;
  // Every file the artwork keeps, the colour layer first: without it the rest is no artwork that
  // a rebuilt index would list.
  std::vector<QString> AllFilePaths() const;

  // `timeStamp` as a local date and time; invalid when the text is not one.
  QDateTime returnTimeStamp() const;
  // The text form `timeStamp` is written in: local ISO-8601 date and time to the second.
  static QString MakeTimeStamp(const QDateTime& moment);

  template <class Fields>
  void JsonFields(Fields& f) {
    f("imageName", imageName);
    f("imageInternalId", imageInternalId);
    f("imageServerId", imageServerId);
    f("imageCategoryId", imageCategoryId);
    f("timeStamp", timeStamp);
    f("imageChallengeId", imageChallengeId);
    f("isChallengeImage", isChallengeImage);
    f("normalImageModel", normalImageModel);
  }
};

// The index file: every saved artwork, in the order added (or last sorted).
struct SavedImages {
  std::vector<SavedImage> savedImagesList;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("savedImagesList", savedImagesList);
  }
};

}  // namespace app
