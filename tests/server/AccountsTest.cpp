/*
 * Drives a server's account endpoints over HTTP and checks the status codes, the JSON and what is
 * left behind. CreateAccount gives each test a user with id, e-mail, password and token, and
 * Auth() turns the token into request headers. What HTTP does not show is reached through the data
 * directory: mail as files in its outbox, rows through a database connection of the test's own.
 * Work the server does after answering is awaited with WaitFor.
 */
#include "tests/server/ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlQuery>

namespace {

class AccountsTest : public ServerTest {
 protected:
  // Sorted by name, and the tests take the last entry as the newest, so the file names must sort
  // in the order they were written. A missing outbox gives an empty list.
  static QStringList OutboxFiles() {
    return QDir(DataDir() + "/outbox").entryList({"*.eml"}, QDir::Files, QDir::Name);
  }
  // A file that cannot be opened reads as empty text, which then fails the caller's check on its
  // contents.
  static QString ReadOutbox(const QString& name) {
    QFile file(DataDir() + "/outbox/" + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
  }
};

TEST_F(AccountsTest, SignInAnswersTheUserRecordAndNeverThePassword) {
  const Account account = CreateAccount("ada");
  // The token is exactly 40 lower-case hex digits.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{40}$").match(account.token).hasMatch());
  // The password goes into the form as it is, so it must hold no character that needs
  // percent-encoding.
  const HttpAnswer again = PostForm("/api/accounts/auth/", "username=ada&password=" + account.password.toLatin1());
  const QJsonObject user = again.Json();
  EXPECT_EQ(user.value("user_id").toString(), QString::number(account.id));
  EXPECT_EQ(user.value("email").toString(), account.email);
  EXPECT_EQ(user.value("username").toString(), "ada");
  EXPECT_FALSE(user.contains("password"));
  // Searches the raw body, which would catch the password under whatever key it appeared.
  EXPECT_FALSE(again.body.contains(account.password.toUtf8()));
  // The e-mail address signs in as well as the user name.
  EXPECT_EQ(PostForm("/api/accounts/auth/", "username=ADA%40example.org&password=" + account.password.toLatin1()).status, 200);
}

TEST_F(AccountsTest, RefusedSignInCarriesError400AndTheReason) {
  CreateAccount("grace");
  // A wrong password, an unknown name and a missing password must all be refused in the same form.
  for (const QByteArray& form : {QByteArray("username=grace&password=wrong-password"),
                                 QByteArray("username=nobody-at-all&password=whatever1"), QByteArray("username=grace")}) {
    const HttpAnswer answer = PostForm("/api/accounts/auth/", form);
    EXPECT_EQ(answer.status, 400) << form.toStdString();
    // The code is a string here, not a number.
    EXPECT_EQ(answer.Json().value("error").toString(), "400") << form.toStdString();
    EXPECT_FALSE(answer.Json().value("non_field_errors").toArray().isEmpty()) << form.toStdString();
  }
}

TEST_F(AccountsTest, AUserNameCannotPassForSomeoneElsesAddress) {
  const HttpAnswer refused =
      PostJson("/api/accounts/register/", {{"username", "owner@example.net"}, {"password", "long-enough"}, {"email", "s@example.org"}});
  EXPECT_EQ(refused.status, 400);
  // Looks for the quoted "@" in the message, to show that the name was refused for that character
  // and not for another reason.
  EXPECT_TRUE(refused.Json().value("username").toArray().first().toString().contains("\"@\"")) << refused.body.toStdString();

  // Names holding "@" made before they were refused: one that is another person's address, one
  // that is nobody's.
  const Account squatter = CreateAccount("squatter");
  const Account legacy = CreateAccount("legacy");
  ASSERT_TRUE(Sql("UPDATE users SET username = 'owner@example.net', username_key = 'owner@example.net' WHERE username = 'squatter'"));
  ASSERT_TRUE(Sql("UPDATE users SET username = 'Old@Name.net', username_key = 'old@name.net' WHERE username = 'legacy'"));
  // Registering must succeed although another account's name equals this address.
  const HttpAnswer owner = PostJson("/api/accounts/register/",
                                    {{"username", "owner"}, {"password", "owners-secret"}, {"email", "Owner@example.net"}});
  ASSERT_EQ(owner.status, 200) << owner.body.toStdString();

  // The text matches one account's name and another's address; the address has to win. %40 is the
  // encoded "@".
  const HttpAnswer byAddress = PostForm("/api/accounts/auth/", "username=owner%40example.net&password=owners-secret");
  EXPECT_EQ(byAddress.status, 200);
  EXPECT_EQ(byAddress.Json().value("username").toString(), "owner");
  // The other account's password must fail with the same text, so the name is not tried once the
  // address has matched.
  EXPECT_EQ(PostForm("/api/accounts/auth/", "username=owner%40example.net&password=" + squatter.password.toLatin1()).status, 400);
  // No account has this as its address, so here the name still signs in.
  const HttpAnswer oldName = PostForm("/api/accounts/auth/", "username=old%40name.net&password=" + legacy.password.toLatin1());
  EXPECT_EQ(oldName.status, 200);
  EXPECT_EQ(oldName.Json().value("user_id").toString(), QString::number(legacy.id));
  // Settings sent back with the old name unchanged are still accepted; a new name with "@" is not.
  EXPECT_EQ(PostJson("/api/accounts/profile/settings/", {{"username", "Old@Name.net"}, {"full_name", "L"}}, legacy.Auth()).status, 200);
  EXPECT_EQ(PostJson("/api/accounts/profile/settings/", {{"username", "new@name.net"}}, legacy.Auth()).status, 400);
}

TEST_F(AccountsTest, RegistrationValidatesAndKeepsFieldLists) {
  CreateAccount("linus");
  struct Case {
    QJsonObject body;
    // The field under which the complaint must be listed.
    const char* field;
  };
  const QList<Case> cases = {
      {{{"username", "new1"}, {"password", "long-enough"}}, "email"},
      {{{"username", "new2"}, {"password", "long-enough"}, {"email", "not-an-address"}}, "email"},
      {{{"username", "new3"}, {"password", "short"}, {"email", "n3@example.org"}}, "password"},
      {{{"username", "new4"}, {"password", "12345678901"}, {"email", "n4@example.org"}}, "password"},
      {{{"username", "has space"}, {"password", "long-enough"}, {"email", "n5@example.org"}}, "username"},
      {{{"username", "LINUS"}, {"password", "long-enough"}, {"email", "n6@example.org"}}, "username"},
      {{{"username", "new7"}, {"password", "long-enough"}, {"email", "Linus@Example.org"}}, "email"},
      {{{"username", 12}, {"password", "long-enough"}, {"email", "n8@example.org"}}, "username"},
  };
  for (const Case& c : cases) {
    const HttpAnswer answer = PostJson("/api/accounts/register/", c.body);
    EXPECT_EQ(answer.status, 400) << answer.body.toStdString();
    EXPECT_FALSE(answer.Json().value(c.field).toArray().isEmpty()) << answer.body.toStdString();
    // Beside the list for the field, a refusal carries a general error text.
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty());
  }
  const HttpAnswer ok = PostJson("/api/accounts/register/", {{"username", "new9"}, {"password", "long-enough"}, {"email", "n9@example.org"}});
  EXPECT_EQ(ok.status, 200);
  EXPECT_FALSE(ok.Json().contains("password"));
  // Registering does not sign the user in; a token comes only from a later sign-in.
  EXPECT_FALSE(ok.Json().contains("token"));
}

TEST_F(AccountsTest, PasswordsAreStoredAsArgon2idAndTokensOnlyAsHashes) {
  const Account account = CreateAccount("margaret");
  // A connection of its own under its own name, apart from the server's.
  QSqlDatabase db = OpenDatabase(DataDir(), "inspect");
  ASSERT_TRUE(db.isOpen());
  {
    // The queries live in an inner block because they must be gone before the connection is closed
    // and removed.
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec("SELECT password_hash FROM users WHERE username = 'margaret'") && query.next());
    EXPECT_TRUE(query.value(0).toString().startsWith("$argon2id$"));
    QSqlQuery tokens(db);
    // Looks for the token exactly as the client holds it. No match means the column stores
    // something else.
    ASSERT_TRUE(tokens.exec(QStringLiteral("SELECT COUNT(*) FROM auth_tokens WHERE key_hash = '%1'").arg(account.token)) && tokens.next());
    EXPECT_EQ(tokens.value(0).toInt(), 0);
  }
  db.close();
  // Drops the last handle to the connection, which Qt wants gone before removeDatabase.
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase("inspect");
}

TEST_F(AccountsTest, TokenFailuresAnswer401WithChallenge) {
  // The empty entry stands for a request without the header. Forty g's have the right length but
  // are not hex, and forty a's have the right form but belong to nobody.
  const QList<QByteArray> headers = {"", "Bearer abc", "Token", "Token short", "Token " + QByteArray(40, 'g'),
                                     "Token " + QByteArray(40, 'a'), "Token a b"};
  for (const QByteArray& value : headers) {
    HeaderList list;
    if (!value.isEmpty()) list.append({"Authorization", value});
    const HttpAnswer answer = Get("/api/accounts/profile/settings/", list);
    EXPECT_EQ(answer.status, 401) << value.toStdString();
    EXPECT_EQ(answer.Header("WWW-Authenticate"), "Token") << value.toStdString();
    EXPECT_FALSE(answer.Json().value("detail").toString().isEmpty());
    EXPECT_FALSE(answer.Json().value("error").toString().isEmpty());
  }
}

TEST_F(AccountsTest, SettingsReadUpdateAndDelete) {
  const Account account = CreateAccount("barbara");
  const QJsonObject initial = Get("/api/accounts/profile/settings/", account.Auth()).Json();
  EXPECT_EQ(initial.value("username").toString(), "barbara");
  EXPECT_EQ(initial.value("id").toInteger(), account.id);
  EXPECT_FALSE(initial.value("isChooseLikeWhenVote").toBool());
  // QJsonObject gives Undefined, not null, for an absent key, so this also requires the key to be
  // there.
  EXPECT_TRUE(initial.value("preview_hd").isNull());

  const HttpAnswer updated = PostJson("/api/accounts/profile/settings/",
                                      {{"full_name", "Barbara L"}, {"short_name", "BL"}, {"username", "barbara2"},
                                       {"is_choose_like_when_vote", true}},
                                      account.Auth());
  ASSERT_EQ(updated.status, 200) << updated.body.toStdString();
  // Read back with a fresh request, so the check covers what was stored and not just what the
  // update answered.
  const QJsonObject now = Get("/api/accounts/profile/settings/", account.Auth()).Json();
  EXPECT_EQ(now.value("full_name").toString(), "Barbara L");
  EXPECT_EQ(now.value("short_name").toString(), "BL");
  EXPECT_EQ(now.value("username").toString(), "barbara2");
  EXPECT_TRUE(now.value("isChooseLikeWhenVote").toBool());

  CreateAccount("taken");
  // Differs from the existing name only in case and must still clash.
  const HttpAnswer clash = PostJson("/api/accounts/profile/settings/", {{"username", "Taken"}}, account.Auth());
  EXPECT_EQ(clash.status, 400);
  EXPECT_FALSE(clash.Json().value("username").toArray().isEmpty());

  // After this the token, the sign-in and the public lookup must all stop working. The sign-in
  // below uses barbara2, the name set above, since the old one would fail anyway.
  const HttpAnswer deleted = Send("DELETE", Url("/api/accounts/profile/settings/"), {}, account.Auth());
  EXPECT_EQ(deleted.status, 200);
  EXPECT_EQ(Get("/api/accounts/profile/settings/", account.Auth()).status, 401);
  EXPECT_EQ(PostForm("/api/accounts/auth/", "username=barbara2&password=" + account.password.toLatin1()).status, 400);
  EXPECT_EQ(Get(QStringLiteral("/api/accounts/profile/lookup/%1").arg(account.id)).status, 404);
}

TEST_F(AccountsTest, EmailChangeValidatesAndTellsTheOldAddress) {
  const Account account = CreateAccount("edsger");
  CreateAccount("tony");
  EXPECT_EQ(PostJson("/api/accounts/profile/email/", {{"email", "bad"}}, account.Auth()).status, 400);
  // CreateAccount gives each user an address made of the name and example.org, so this one is
  // already taken.
  const HttpAnswer taken = PostJson("/api/accounts/profile/email/", {{"email", "tony@example.org"}}, account.Auth());
  EXPECT_EQ(taken.status, 400);
  EXPECT_FALSE(taken.Json().value("email").toArray().isEmpty());
  // Sent without the token.
  EXPECT_EQ(PostJson("/api/accounts/profile/email/", {{"email", "e@example.org"}}).status, 401);
  // Compared by count, because mail from earlier work may already be in the outbox.
  const QStringList before = OutboxFiles();
  ASSERT_EQ(PostJson("/api/accounts/profile/email/", {{"email", "dijkstra@example.org"}}, account.Auth()).status, 200);
  EXPECT_EQ(PostForm("/api/accounts/auth/", "username=dijkstra%40example.org&password=" + account.password.toLatin1()).status, 200);
  const QStringList after = OutboxFiles();
  // Read without waiting: unlike a password reset, this message must be there once the answer has
  // come.
  ASSERT_EQ(after.size(), before.size() + 1);
  // The notice goes to the former address, which tells its owner of the change.
  EXPECT_TRUE(ReadOutbox(after.last()).contains("To: edsger@example.org"));
}

TEST_F(AccountsTest, PasswordResetAnswersAlikeForUnknownAddressesAndTheKeyWorksOnce) {
  const Account account = CreateAccount("alan");
  const QJsonObject resetBody{{"username", ""}, {"password", ""}, {"email", account.email}};
  const QStringList before = OutboxFiles();
  const HttpAnswer known = PostJson("/api/accounts/restore/password/", resetBody);
  const HttpAnswer unknown = PostJson("/api/accounts/restore/password/", {{"username", ""}, {"password", ""}, {"email", "ghost@example.org"}});
  EXPECT_EQ(known.status, 200);
  EXPECT_EQ(unknown.status, 200);
  // Byte for byte the same, so the answer does not give away whether an address has an account.
  EXPECT_EQ(known.body, unknown.body);
  EXPECT_EQ(PostJson("/api/accounts/restore/password/", {{"email", ""}}).status, 400);

  // The message is written after the answer.
  ASSERT_TRUE(WaitFor([&] { return OutboxFiles().size() == before.size() + 1; }));
  const QStringList after = OutboxFiles();
  const QString message = ReadOutbox(after.last());
  EXPECT_TRUE(message.contains("To: alan@example.org"));
  // The key is 64 hex digits in the message. Without a match the capture is empty, which the next
  // check stops on.
  const QString key = QRegularExpression("Key: ([0-9a-f]{64})").match(message).captured(1);
  ASSERT_FALSE(key.isEmpty());

  const QString confirm = "/api/accounts/restore/password/confirm/";
  // A password that is refused must not use up the key: the next request succeeds with the same
  // one, and only then is it spent.
  EXPECT_EQ(PostJson(confirm, {{"token", key}, {"password", "1234"}}).status, 400);
  ASSERT_EQ(PostJson(confirm, {{"token", key}, {"password", "a-brand-new-one"}}).status, 200);
  EXPECT_EQ(PostJson(confirm, {{"token", key}, {"password", "another-new-one"}}).status, 400);
  // The old sessions end with the old password.
  EXPECT_EQ(Get("/api/accounts/profile/settings/", account.Auth()).status, 401);
  EXPECT_EQ(PostForm("/api/accounts/auth/", "username=alan&password=a-brand-new-one").status, 200);
}

TEST_F(AccountsTest, PasswordResetAnswersBeforeItLooksForTheAccount) {
  const Account account = CreateAccount("hedy");
  const QStringList before = OutboxFiles();
  // A manager of its own, because this request must stay in flight while the test holds the lock.
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(Url("/api/accounts/restore/password/")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  // Kept for later instead of being checked under the lock, so that a failure cannot skip the
  // rollback and the closing.
  bool answeredWhileBusy = false;
  QNetworkReply* reply = nullptr;
  {
    // Another writer holds the database, so storing the reset key has to wait for it: the answer
    // must not.
    QSqlDatabase db = OpenDatabase(DataDir(), "writer");
    ASSERT_TRUE(db.isOpen());
    // PostgreSQL can lock just this table, but only inside a transaction, and readers may go on.
    // SQLite has one write lock for the whole database, which BEGIN IMMEDIATE takes at once
    // instead of at the first write.
    if (OnPostgres()) {
      ASSERT_TRUE(QSqlQuery(db).exec("BEGIN"));
      ASSERT_TRUE(QSqlQuery(db).exec("LOCK TABLE password_resets IN EXCLUSIVE MODE"));
    } else {
      ASSERT_TRUE(QSqlQuery(db).exec("BEGIN IMMEDIATE"));
    }
    reply = manager.post(request, "{\"email\": \"" + account.email.toUtf8() + "\"}");
    // Well below the five seconds the server waits for a busy database.
    answeredWhileBusy = WaitFor([&] { return reply->isFinished(); }, 4000);
    // Frees the lock, so the work held back can finish; the message awaited at the end depends on
    // it.
    QSqlQuery(db).exec("ROLLBACK");
    db.close();
  }
  // Outside the block, since the handle to this connection must be gone first.
  QSqlDatabase::removeDatabase("writer");
  EXPECT_TRUE(answeredWhileBusy);
  ASSERT_TRUE(WaitFor([&] { return reply->isFinished(); }));
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  // The caller owns a reply from QNetworkAccessManager.
  delete reply;
  // The early answer must not have cost the message: it still has to arrive.
  EXPECT_TRUE(WaitFor([&] { return OutboxFiles().size() == before.size() + 1; }));
}

TEST_F(AccountsTest, FollowsFeedLookupFollowingAndFeatured) {
  const Account fan = CreateAccount("fan");
  const Account star = CreateAccount("star");
  const Account other = CreateAccount("other");
  for (const Account* target : {&star, &other})
    ASSERT_EQ(Get(QStringLiteral("/api/accounts/follow/%1/").arg(target->id), fan.Auth()).status, 200);
  Get(QStringLiteral("/api/accounts/follow/%1/").arg(star.id), fan.Auth());  // twice counts once
  // Nobody can follow themselves, and the next request shows that following needs a token.
  EXPECT_EQ(Get(QStringLiteral("/api/accounts/follow/%1/").arg(fan.id), fan.Auth()).status, 400);
  EXPECT_EQ(Get(QStringLiteral("/api/accounts/follow/%1/").arg(star.id)).status, 401);

  const QJsonObject stats = Get(QStringLiteral("/api/accounts/profile/lookup/%1").arg(star.id)).Json();
  EXPECT_EQ(stats.value("followers").toInt(), 1);
  EXPECT_EQ(stats.value("following").toInt(), 0);
  // Only asks for a number, as an absent key would be Undefined and fail.
  EXPECT_TRUE(stats.value("like").isDouble());
  EXPECT_TRUE(stats.value("published").isDouble());
  // Two, although three requests were sent, since the repeated one added nothing. The path works
  // with a closing slash here and without one above.
  EXPECT_EQ(Get(QStringLiteral("/api/accounts/profile/lookup/%1/").arg(fan.id)).Json().value("following").toInt(), 2);

  // With one entry per page, `count` still gives the full total of 2, and `next` must point to the
  // page that follows.
  const QJsonObject following = Get("/api/accounts/following/?page_size=1", fan.Auth()).Json();
  EXPECT_EQ(following.value("count").toInt(), 2);
  const QJsonObject first = following.value("results").toArray().first().toObject();
  for (const char* key : {"full_name", "id", "short_name", "username"}) EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_FALSE(following.value("next").isNull());
  EXPECT_EQ(Get("/api/accounts/following/").status, 401);

  // Leaves star with one follower and other with none, which settles the featured order checked
  // below.
  ASSERT_EQ(Get(QStringLiteral("/api/accounts/unfollow/%1/").arg(other.id), fan.Auth()).status, 200);
  EXPECT_EQ(Get("/api/accounts/following/", fan.Auth()).Json().value("count").toInt(), 1);

  {
    QSqlDatabase db = OpenDatabase(DataDir(), "feature");
    ASSERT_TRUE(db.isOpen());
    // Only these two are featured here, whatever the seeding marked.
    QSqlQuery(db).exec("UPDATE users SET is_feature = CASE WHEN username IN ('star', 'other') THEN 1 ELSE 0 END");
    // Closed before the list is requested, so that no connection of the test's is open while the
    // server reads.
    db.close();
  }
  QSqlDatabase::removeDatabase("feature");
  const QJsonArray featured = Get("/api/accounts/featured/").Json().value("results").toArray();
  ASSERT_EQ(featured.size(), 2);
  const QJsonObject top = featured.first().toObject();
  // Star leads with a `popular` of 1, its one follower, ahead of other with none.
  EXPECT_EQ(top.value("username").toString(), "star");
  EXPECT_EQ(top.value("popular").toInt(), 1);
  EXPECT_TRUE(top.value("is_feature").toBool());
  for (const char* key : {"full_name", "id", "preview_hd", "preview_sd", "short_name"}) EXPECT_TRUE(top.contains(key)) << key;
}

}  // namespace
