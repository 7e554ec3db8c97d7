#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "app/core/UserInfo.h"
#include "engine/json/JsonRecord.h"

namespace app {

// Which challenges a challenge list holds.
enum class ChallengeType { all = 0, active = 1, expired = 2, misc = 3 };

// The preview address a challenge or picture shows: the large or small one, else the plain one.
template <class Record>
QString PreviewAddress(const Record& record, bool needHD) {
  const QString& chosen = needHD ? record.preview_hd : record.preview_sd;
  return chosen.isEmpty() ? record.preview : chosen;
}

// One colouring challenge. Its end is `published_to`; a value that does not read as a date and
// time means the challenge never ends.
struct Challenge {
  int id = 0;
  QString created_at;
  QString name;
  QString level;
  QString published_to;
  QString preview_sd;
  QString preview;
  QString preview_hd;
  QString preview_hdr;
  QString data;
  QString generated;
  QString zipped;
  QString file;
  int category_id = 0;

  // The end as local time; the never-ends marker when `published_to` does not read.
  QDateTime GetEndDate() const {
    const std::optional<QDateTime> end = ParsedEnd();
    return end ? *end : NeverEnds();
  }
  bool EndsNever() const { return !ParsedEnd().has_value(); }
  bool IsExpired(const QDateTime& now = QDateTime::currentDateTime()) const {
    const std::optional<QDateTime> end = ParsedEnd();
    return end && now > *end;
  }
  // End minus now, negative once it has ended; zero for a challenge that never ends.
  std::chrono::seconds GetTimeLeft(const QDateTime& now = QDateTime::currentDateTime()) const {
    const std::optional<QDateTime> end = ParsedEnd();
    return std::chrono::seconds(end ? now.secsTo(*end) : 0);
  }
  QString GetCorrectImageUrlForPreview(bool needHD) const { return PreviewAddress(*this, needHD); }

  // A date later than any end a challenge can have.
  static QDateTime NeverEnds() { return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("created_at", created_at);
    f("name", name);
    f("level", level);
    f("published_to", published_to);
    f("preview_sd", preview_sd);
    f("preview", preview);
    f("preview_hd", preview_hd);
    f("preview_hdr", preview_hdr);
    f("data", data);
    f("generated", generated);
    f("zipped", zipped);
    f("file", file);
    f("category_id", category_id);
  }

 private:
  std::optional<QDateTime> ParsedEnd() const {
    const QString text = published_to.trimmed();
    if (text.isEmpty()) return std::nullopt;
    for (Qt::DateFormat format : {Qt::ISODateWithMs, Qt::RFC2822Date}) {
      const QDateTime parsed = QDateTime::fromString(text, format);
      if (parsed.isValid()) return parsed.toLocalTime();
    }
    return std::nullopt;
  }
};

// A picture of a challenge: one of its designs (the line art offered to colour) or an entry a
// user submitted, coloured from one of the designs.
struct ChallengePicture {
  // The design's id (the scratch id of a submission), or the entry's id (votes, the wall).
  int id = 0;
  int challenge_id = 0;
  QString created_at;
  QString preview_sd;
  QString preview_hd;
  QString preview_hdr;
  QString preview;
  QString data;
  QString generated;
  QString zipped;
  QString file;
  // The design's line art and region map.
  QString outline;
  QString region;
  // Of an entry: the design it was coloured from.
  QString scratch_id;
  int votes_count = 0;
  float votes_average = 0;
  int user_id = 0;
  UserInfo user;

  QString GetCorrectImageUrlForPreview(bool needHD) const { return PreviewAddress(*this, needHD); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("id", id);
    f("challenge_id", challenge_id);
    f("created_at", created_at);
    f("preview_sd", preview_sd);
    f("preview_hd", preview_hd);
    f("preview_hdr", preview_hdr);
    f("preview", preview);
    f("data", data);
    f("generated", generated);
    f("zipped", zipped);
    f("file", file);
    f("outline", outline);
    f("region", region);
    f("scratch_id", scratch_id);
    f("votes_count", votes_count);
    f("votes_average", votes_average);
    f("user_id", user_id);
    f("user", user);
  }
};

// One page set of challenges: the pages received so far, with the links of the last one.
struct Challenges {
  int count = 0;
  QString next;
  QString previous;
  std::vector<Challenge> results;

  void EmptyStructure() {
    results.clear();
    count = 0;
    next.clear();
    previous.clear();
  }
  void AppendToChallenges(const Challenges& tempAll) {
    results.insert(results.end(), tempAll.results.begin(), tempAll.results.end());
    count = tempAll.count;
    next = tempAll.next;
    previous = tempAll.previous;
  }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("next", next);
    f("previous", previous);
    f("results", results);
  }
};

// A challenge list answer, read wrapped as {"challenge": answer}.
struct AllChallenges {
  Challenges challenge;

  void EmptyStructure() { challenge.EmptyStructure(); }
  void AppendToChallenges(const AllChallenges& other) { challenge.AppendToChallenges(other.challenge); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("challenge", challenge);
  }
};

// One page set of challenge pictures, like Challenges.
struct ChallengePictures {
  int count = 0;
  QString next;
  QString previous;
  std::vector<ChallengePicture> results;

  void EmptyStructure() {
    results.clear();
    next.clear();
    previous.clear();
  }
  void AppendToCurrentResults(const std::optional<ChallengePictures>& pics) {
    if (!pics) return;
    results.insert(results.end(), pics->results.begin(), pics->results.end());
    next = pics->next;
    previous = pics->previous;
    count = pics->count;
  }

  template <class Fields>
  void JsonFields(Fields& f) {
    f("count", count);
    f("next", next);
    f("previous", previous);
    f("results", results);
  }
};

// A rating of an entry, 0 to 5.
struct Vote {
  int image_id = 0;
  int amount = 0;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("image_id", image_id);
    f("amount", amount);
  }
};

}  // namespace app
