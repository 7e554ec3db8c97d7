/*
 * Checks that records convert to and from JSON through a single template method per record, which
 * hands each key and a reference to its member to a visitor. The same method serves reading and
 * writing, so key names and output order are decided in one place. Reading is lenient inside an
 * object, where a bad value leaves its member at its default, but strict about the root, which
 * must be an object. The sample records nest in one another to cover scalars, optionals, lists and
 * sub-records.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <functional>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

using namespace engine;

namespace {

enum class Mode { Challenge = 0, Normal = 1 };

struct Scratch {
  int id = 0;
  QString name;
  // The visitor type is a template parameter, so one listing works for both the reader and the
  // writer. The method is not const because the reader assigns through the references.
  template <class F>
  void JsonFields(F& f) {
    f("id", id);
    f("name", name);
  }
};

struct Author {
  int id = 0;
  QString username;
  template <class F>
  void JsonFields(F& f) {
    f("id", id);
    f("username", username);
  }
};

// Mixes the member kinds a record can hold. The defaults matter: they are what a test sees when a
// key is absent, null or of the wrong type.
struct Image {
  QString created_at;
  int id = 0;
  int like = 0;
  bool is_new = false;
  double ratio = 0;
  // Two optional texts, so one case can tell an empty string from null side by side.
  std::optional<QString> preview;
  std::optional<QString> preview_hd;
  Scratch scratch;
  Author user;
  std::vector<int> tags;
  Mode mode = Mode::Challenge;
  template <class F>
  void JsonFields(F& f) {
    f("created_at", created_at);
    f("id", id);
    f("like", like);
    f("is_new", is_new);
    f("ratio", ratio);
    f("preview", preview);
    f("preview_hd", preview_hd);
    f("scratch", scratch);
    f("user", user);
    f("tags", tags);
    f("mode", mode);
  }
};

struct Page {
  int count = 0;
  std::optional<QString> next;
  QList<Image> results;
  QStringList non_field_errors;
  // An optional record, unlike an optional text, is written as null when it is empty.
  std::optional<Author> owner;
  template <class F>
  void JsonFields(F& f) {
    f("count", count);
    f("next", next);
    f("results", results);
    f("non_field_errors", non_field_errors);
    f("owner", owner);
  }
};

// One row of the table: the JSON to read and the checks to run on the record. The name appears in
// failure messages through the scoped trace.
struct ReadCase {
  const char* name;
  const char* json;
  std::function<void(const Image&)> check;
};

}  // namespace

TEST(JsonReader, FieldsByNameTable) {
  const ReadCase cases[] = {
      {"absent keys keep defaults", "{}",
       [](const Image& r) {
         EXPECT_EQ(r.id, 0);
         EXPECT_FALSE(r.is_new);
         EXPECT_TRUE(r.created_at.isEmpty());
         EXPECT_FALSE(r.preview.has_value());
         EXPECT_EQ(r.scratch.id, 0);
         EXPECT_TRUE(r.tags.empty());
         EXPECT_EQ(r.mode, Mode::Challenge);
       }},
      {"null keeps defaults",
       R"({"created_at":null,"id":null,"is_new":null,"preview":null,"scratch":null,"tags":null})",
       [](const Image& r) {
         EXPECT_EQ(r.id, 0);
         EXPECT_TRUE(r.created_at.isEmpty());
         EXPECT_FALSE(r.preview.has_value());
         EXPECT_EQ(r.scratch.id, 0);
       }},
      {"wrong types spoil only themselves",
       R"({"id":"7","like":3,"is_new":1,"preview":5,"created_at":true,"scratch":[1],)"
       R"("tags":{"a":1},"user":{"id":"x","username":"ana"},"ratio":"1.5","mode":1})",
       [](const Image& r) {
         // The text "7" is not parsed into a number.
         EXPECT_EQ(r.id, 0);
         EXPECT_EQ(r.like, 3);
         EXPECT_FALSE(r.is_new);
         EXPECT_FALSE(r.preview.has_value());
         EXPECT_TRUE(r.created_at.isEmpty());
         EXPECT_EQ(r.scratch.id, 0);
         EXPECT_TRUE(r.tags.empty());
         EXPECT_EQ(r.user.id, 0);
         // The bad id inside the nested object costs only that id; its sibling is still read.
         EXPECT_EQ(r.user.username, "ana");
         EXPECT_EQ(r.ratio, 0);
         // Enums travel as their number, so 1 reads as Normal.
         EXPECT_EQ(r.mode, Mode::Normal);
       }},
      {"unknown keys are ignored", R"({"id":4,"zzz":{"deep":[1,2]},"preview_hdr":"x","ID":9})",
       [](const Image& r) { EXPECT_EQ(r.id, 4); }},
      {"empty text is not null", R"({"preview":"","preview_hd":null,"created_at":""})",
       [](const Image& r) {
         ASSERT_TRUE(r.preview.has_value());
         EXPECT_TRUE(r.preview->isEmpty());
         EXPECT_FALSE(r.preview_hd.has_value());
       }},
      {"nested records and arrays",
       R"({"scratch":{"id":9,"name":"Owl"},"user":{"id":3,"username":"ana"},"tags":[1,"x",3]})",
       [](const Image& r) {
         EXPECT_EQ(r.scratch.id, 9);
         EXPECT_EQ(r.scratch.name, "Owl");
         EXPECT_EQ(r.user.username, "ana");
         // The "x" becomes 0 instead of being dropped, so 3 stays at index 2.
         EXPECT_EQ(r.tags, (std::vector<int>{1, 0, 3}));
       }},
      {"numbers out of the member's range or with a fraction are skipped",
       R"({"id":2.5,"like":4294967296,"ratio":1.25})",
       [](const Image& r) {
         // 2.5 is neither rounded nor cut to 2; the member keeps its default.
         EXPECT_EQ(r.id, 0);
         // 4294967296 is 2 to the power 32, beyond what a 32-bit int can hold.
         EXPECT_EQ(r.like, 0);
         EXPECT_EQ(r.ratio, 1.25);
       }},
      {"whole doubles and unicode text", R"({"id":3.0,"created_at":"\u00e9t\u00e9 \"x\""})",
       [](const Image& r) {
         // A number written as 3.0 has no fraction, so an int member accepts it.
         EXPECT_EQ(r.id, 3);
         EXPECT_EQ(r.created_at, QString::fromUtf8("été \"x\""));
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    const std::optional<Image> record = JsonReader::Read<Image>(QByteArray(c.json), &error);
    // A failed assertion ends the whole test, so the rows after this one would not run.
    ASSERT_TRUE(record.has_value()) << error.toStdString();
    c.check(*record);
  }
}

TEST(JsonReader, ArraysOfRecordsKeepPositions) {
  const auto page = JsonReader::Read<Page>(QByteArray(
      R"({"count":3,"next":"http://h/p2","results":[{"id":1},null,7,{"id":3}],)"
      R"("non_field_errors":["first","second"],"owner":{"id":5}})"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->count, 3);
  EXPECT_EQ(page->next, QString("http://h/p2"));
  ASSERT_EQ(page->results.size(), 4);
  EXPECT_EQ(page->results[0].id, 1);
  // Both the null and the 7 turn into default records. Dropping them would move id 3 from index 3
  // to index 1.
  EXPECT_EQ(page->results[1].id, 0);
  EXPECT_EQ(page->results[2].id, 0);
  EXPECT_EQ(page->results[3].id, 3);
  EXPECT_EQ(page->non_field_errors, QStringList({"first", "second"}));
  ASSERT_TRUE(page->owner);
  EXPECT_EQ(page->owner->id, 5);
}

TEST(JsonReader, TextThatIsNoObjectGivesAnError) {
  // The last text, null, is valid JSON and leaves members alone inside an object, but as the root
  // it is an error like the others.
  for (const char* text : {"", "not json", "[1,2]", "\"text\"", "{\"id\":1", "null"}) {
    SCOPED_TRACE(text);
    QString error;
    EXPECT_FALSE(JsonReader::Read<Image>(QByteArray(text), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(JsonReader, ReadIntoMergesOverExistingValues) {
  Image record;
  record.id = 11;
  record.preview = "kept";
  record.tags = {1, 2};
  ASSERT_TRUE(JsonReader::ReadInto(QByteArray(R"({"like":2,"preview":null,"tags":[5]})"), record));
  EXPECT_EQ(record.id, 11);
  EXPECT_EQ(record.like, 2);
  // Null does not clear an optional that already has a value.
  EXPECT_EQ(record.preview, QString("kept"));
  // An array that is present replaces the old one: {1, 2} becomes {5}, not {1, 2, 5}.
  EXPECT_EQ(record.tags, std::vector<int>{5});

  // Text that does not parse leaves the record as it was, including the values merged above.
  EXPECT_FALSE(JsonReader::ReadInto(QByteArray("oops"), record));
  EXPECT_EQ(record.like, 2);
}

TEST(JsonWriter, DeclarationOrderAndEmptyTexts) {
  Image record;
  record.id = 42;
  record.ratio = 0.1;
  record.preview_hd = "http://h/x.png";
  record.scratch.name = "Owl";
  record.tags = {3, 1};
  record.mode = Mode::Normal;
  // Defaults are written out too, so the output has every key. An unset optional text becomes "",
  // just like an empty plain text.
  EXPECT_EQ(JsonWriter::Write(record).toStdString(),
            R"({"created_at":"","id":42,"like":0,"is_new":false,"ratio":0.1,"preview":"",)"
            R"("preview_hd":"http://h/x.png","scratch":{"id":0,"name":"Owl"},)"
            R"("user":{"id":0,"username":""},"tags":[3,1],"mode":1})");

  Page page;
  EXPECT_EQ(JsonWriter::Write(page).toStdString(),
            R"({"count":0,"next":"","results":[],"non_field_errors":[],"owner":null})");
}

TEST(JsonWriter, RoundTripsThroughTheReader) {
  Page page;
  page.count = 2;
  // Covers what the writer must escape or encode: quotes, a backslash, line break, tab, a control
  // character and non-ASCII text.
  page.next = QString::fromUtf8("http://h/?q=\"a b\"&x=\\ é\n\t\x01");
  Image image;
  image.created_at = "2024-01-02T03:04:05Z";
  // A small negative value with an exponent, compared exactly below, so the written digits must be
  // enough to restore the same double.
  image.ratio = -1.5e-7;
  image.is_new = true;
  image.user.username = QString::fromUtf8("名前");
  page.results = {image, Image{}};
  page.owner = Author{7, "o"};

  const QByteArray text = JsonWriter::Write(page);
  QJsonParseError error{};
  // Qt's parser acts as an independent judge: a mistake shared by the writer and the reader would
  // otherwise cancel out.
  QJsonDocument::fromJson(text, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();

  const auto back = JsonReader::Read<Page>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->next, page.next);
  ASSERT_EQ(back->results.size(), 2);
  EXPECT_EQ(back->results[0].created_at, image.created_at);
  EXPECT_EQ(back->results[0].ratio, image.ratio);
  EXPECT_TRUE(back->results[0].is_new);
  EXPECT_EQ(back->results[0].user.username, image.user.username);
  EXPECT_EQ(back->owner->id, 7);
  // Compares text and not members, since an unset optional text does not return as unset: it is
  // written as "", read as a present empty text, and written as "" again.
  EXPECT_EQ(JsonWriter::Write(*back), text);
}
