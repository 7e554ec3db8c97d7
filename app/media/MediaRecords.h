#pragma once

#include <QList>
#include <QString>

#include "engine/json/JsonRecord.h"

namespace app {

// One entry of the backend's media list: a music track or a tutorial video.
struct MediaEntry {
  QString category;
  QString createdAt;
  QString file;  // the address of the audio or video file
  int id = 0;
  QString name;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("category", category);
    f("createdAt", createdAt);
    f("file", file);
    f("id", id);
    f("name", name);
  }
};

using Track = MediaEntry;
using Tutorial = MediaEntry;

// The backend's paginated list of media entries; only its first page is read.
struct MediaPage {
  int count = 0;
  QString next;
  QString previous;
  QList<MediaEntry> results;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("next", next);
    f("previous", previous);
    f("results", results);
  }
};

using Music = MediaPage;
using TutorialsList = MediaPage;

// What a failed list request does: the popup with the backend's message, or a console line only
// (for the lists fetched at start-up, which nobody has asked for yet).
enum class ListFailure { ShowDialogue, LogOnly };

// The track list as the music service keeps it.
struct MusicLibrary {
  Music music;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("music", music);
  }
};

}  // namespace app
