#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/accounts/AccountRecords.h"
#include "engine/json/JsonRecord.h"

namespace app {

// The catalogue picture a published artwork was coloured from.
struct Scratch {
  qint32 id = 0;
  QString name;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("name", name);
  }
};

// One published artwork of the community gallery, as the backend lists it.
struct GalleryImage {
  QString created_at;
  QString data;
  QString file;
  QString generated;
  qint32 id = 0;
  qint32 like = 0;
  // The previews may be null; an empty text is kept apart from a missing one.
  std::optional<QString> preview;
  std::optional<QString> preview_hd;
  QString preview_hdr;
  std::optional<QString> preview_sd;
  Scratch scratch;
  UserInfo user;
  qint32 userId = 0;
  QString zipped;

  // The large or the small preview's address, or the fallback preview when that one is null.
  QString GetCorrectImageUrlForPreview(bool needHD) const {
    const std::optional<QString>& chosen = needHD ? preview_hd : preview_sd;
    if (chosen) return *chosen;
    return preview.value_or(QString());
  }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("created_at", created_at);
    f("data", data);
    f("file", file);
    f("generated", generated);
    f("id", id);
    f("like", like);
    f("preview", preview);
    f("preview_hd", preview_hd);
    f("preview_hdr", preview_hdr);
    f("preview_sd", preview_sd);
    f("scratch", scratch);
    f("user", user);
    f("userId", userId);
    f("zipped", zipped);
  }
};

// A page of gallery images in the backend's list envelope, or all pages read so far.
struct GalleryImages {
  qint32 count = 0;
  QString next;
  QString previous;
  // Null only when an answer carried none.
  std::optional<QList<GalleryImage>> results = QList<GalleryImage>();

  void EmptyStructure() { results = QList<GalleryImage>(); }

  // Adds the images of `other` at the end and takes over its count and page addresses; an
  // answer without results changes nothing.
  void AppendToStructure(const GalleryImages& other) {
    if (!other.results) return;
    if (!results) results = QList<GalleryImage>();
    results->append(*other.results);
    count = other.count;
    next = other.next;
    previous = other.previous;
  }

  qsizetype Size() const { return results ? results->size() : 0; }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("next", next);
    f("previous", previous);
    f("results", results);
  }
};

// The answer to a like or unlike: the artwork's count after it.
struct LikeAnswer {
  qint32 id = 0;
  qint32 like = 0;
  bool liked = false;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("like", like);
    f("liked", liked);
  }
};

// The one list every gallery screen reads, as the list answers are parsed into it.
struct MasterGallery {
  GalleryImages galleryImages;

  void EmptyStructure() { galleryImages.EmptyStructure(); }
  void AppendToStructure(const MasterGallery& other) { galleryImages.AppendToStructure(other.galleryImages); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("galleryImages", galleryImages);
  }
};

}  // namespace app
