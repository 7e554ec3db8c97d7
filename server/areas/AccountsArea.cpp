/*
 * Handles sign-in, registration and the two steps of a password reset, and defines the tables and
 * routes for them. Each handler parses the body, collects field errors and returns refusals at
 * once. Where a password must be hashed or checked, that work goes to the password pool and the
 * handler returns a deferred answer, which a callback sends later from the serving thread. Such
 * callbacks run after the handler has returned, so they hold copies of the request's values and
 * refer only to the context, which must outlive them.
 */
#include "server/areas/AccountsArea.h"

#include "server/accounts/AccountStore.h"
#include "server/http/DeferredAnswer.h"
#include "server/http/FieldErrors.h"
#include "server/http/RequestBody.h"

#include <QDateTime>

namespace server {

namespace {

ApiResponse SignIn(ServerContext& context, ApiRequest& request) {
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  const RequestBody& body = std::get<RequestBody>(parsed);
  // The sign-in screen recognises a refused sign-in by the error "400" and shows its own text;
  // the reason stays in non_field_errors.
  const QString code = QStringLiteral("400");
  FieldErrors errors;
  const auto username = body.Text(QStringLiteral("username"), errors);
  const auto password = body.Text(QStringLiteral("password"), errors);
  // The test for errors must come first: the dereferences after it rely on Text having added an
  // error whenever it returned no value.
  if (!errors.Empty() || username->isEmpty() || password->isEmpty()) {
    errors.AddGeneral(QStringLiteral("Must include \"username\" and \"password\"."));
    return errors.ToResponse(code);
  }
  // Folded the way ByLogin folds it, so "Ann" and " ann " share one count and a change of case
  // does not win extra attempts.
  const QString name = username->trimmed().toLower();
  const QString address = request.RemoteAddress().toString();
  // Checked before the password, so refused attempts cost no hashing.
  if (const qint64 wait = context.signIns.Attempt(name, address); wait > 0)
    return ApiResponse::Error(StatusCode::TooManyRequests,
                              QStringLiteral("Too many failed sign-ins. Try again in %1 seconds.").arg(wait))
        .WithHeader("Retry-After", QByteArray::number(wait));
  const auto user = AccountStore(context).ByLogin(*username);
  auto answer = std::make_shared<DeferredAnswer>();
  // The pool thread gets a reference to the hasher alone, which may be used from several threads,
  // and not to the context, whose database connection belongs to the serving thread.
  const PasswordHasher& hasher = context.passwords;
  context.hashing.Run(
      &context.home, [&hasher, stored = user ? user->passwordHash : QString(), password = *password, known = user.has_value()] {
        // Both branches end in one verification of the same kind, and an unknown name yields
        // false, so it meets the same refusal as a wrong password.
        if (known) return hasher.Verify(stored, password);
        hasher.VerifyDummy(password);
        return false;
      },
      [&context, answer, user, name, address, code](bool valid) {
        if (!valid) {
          FieldErrors refused;
          refused.AddGeneral(QStringLiteral("Unable to log in with provided credentials."));
          answer->Send(refused.ToResponse(code));
          return;
        }
        // Only a known user can give a valid result, so user holds a value from here on. The
        // failures are forgotten before the token is issued, so a database error there does not
        // count against someone who knew the password.
        context.signIns.Succeeded(name, address);
        const auto token = context.auth.Issue(user->id);
        answer->Send(!token ? ApiResponse::ServerError()
                            : ApiResponse::Json({{QStringLiteral("token"), *token},
                                                 {QStringLiteral("user_id"), QString::number(user->id)},
                                                 {QStringLiteral("email"), user->email},
                                                 {QStringLiteral("username"), user->username}}));
      });
  return ApiResponse::Later(answer);
}

// Hashes `password` on the password pool and answers with what `done` makes of the hash (nullopt
// when hashing failed).
ApiResponse WithHash(ServerContext& context, const QString& password,
                     std::function<ApiResponse(const std::optional<QString>& hash)> done) {
  // The response and the callback share this object, so it stays alive until the hash is ready,
  // whichever of them goes first.
  auto answer = std::make_shared<DeferredAnswer>();
  const PasswordHasher& hasher = context.passwords;
  // Only the hashing runs on the pool. The done function runs back on the serving thread, which is
  // why the callers below may use the database in it.
  context.hashing.Run(&context.home, [&hasher, password] { return hasher.Hash(password); },
                      [answer, done = std::move(done)](const std::optional<QString>& hash) { answer->Send(done(hash)); });
  return ApiResponse::Later(answer);
}

// Collects the errors of all fields before answering, so a form with a bad name and a short
// password hears of both at once. Hashing starts only when nothing is wrong, and the row is
// inserted after it, in the callback.
ApiResponse Register(ServerContext& context, ApiRequest& request) {
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  const RequestBody& body = std::get<RequestBody>(parsed);
  FieldErrors errors;
  const auto username = body.Text(QStringLiteral("username"), errors);
  const auto email = body.Text(QStringLiteral("email"), errors);
  const auto password = body.Text(QStringLiteral("password"), errors);
  AccountStore store(context);
  if (username) {
    AccountStore::CheckUsername(*username, errors);
    // The database is asked only about a name that passed the form check, so a malformed name
    // costs no query and gets one error, not two. The address below is treated the same way.
    if (!errors.Has(QStringLiteral("username")) && store.UsernameTaken(*username))
      errors.Add(QStringLiteral("username"), QStringLiteral("A user with that username already exists."));
  }
  if (email) {
    AccountStore::CheckEmail(*email, errors);
    if (!errors.Has(QStringLiteral("email")) && store.EmailTaken(*email))
      errors.Add(QStringLiteral("email"), QStringLiteral("A user with that email already exists."));
  }
  if (password) AccountStore::CheckPassword(*password, errors);
  if (!errors.Empty()) return errors.ToResponse();

  // With no errors collected, all three values are present and can be dereferenced. They are
  // copied into the callback because the parsed body is gone when it runs.
  return WithHash(context, *password, [&context, username = *username, cleanEmail = email->trimmed()](const auto& hash) {
    if (!hash) return ApiResponse::ServerError();
    // The username and email columns keep the spelling given, and the key columns its lower-case
    // form. "Ann" and "ann" therefore collide on username_key, although the names differ.
    const auto id = context.db.Insert(
        QStringLiteral("INSERT INTO users (username, username_key, email, email_key, password_hash, created_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {username, username.toLower(), cleanEmail, cleanEmail.toLower(), *hash, QDateTime::currentSecsSinceEpoch()});
    // Registrations racing for one name (while their passwords were hashed) all pass the check;
    // the unique index stops all but the first.
    if (!id) {
      FieldErrors taken;
      taken.Add(QStringLiteral("username"), QStringLiteral("A user with that username or email already exists."));
      return taken.ToResponse();
    }
    // The result is not looked at: the account exists by now, so a message that cannot be written
    // does not turn the registration into an error.
    context.outbox.Send(cleanEmail, QStringLiteral("Welcome to Plumvale"),
                        QStringLiteral("Hello %1,\n\nyour Plumvale account is ready. Sign in with your user name "
                                       "and password to publish your artworks.\n")
                            .arg(username));
    return ApiResponse::Json({{QStringLiteral("id"), *id},
                              {QStringLiteral("username"), username},
                              {QStringLiteral("email"), cleanEmail}});
  });
}

// Runs once the answer has gone out, so it has nobody to report to: an unknown address or a failed
// insert just ends it. The hash is stored before the message is written, so no message carries a
// key that the database does not know.
void SendResetKey(ServerContext& context, const QString& email) {
  const auto user = AccountStore(context).ByEmail(email);
  if (!user) return;
  const QString key = TokenAuth::RandomKey(32);
  // With passwordResetHours at 2, the key expires 7200 seconds from now. Widening to qint64 before
  // the multiplication keeps a large setting from overflowing an int.
  const qint64 expires = QDateTime::currentSecsSinceEpoch() + qint64(context.config.passwordResetHours) * 3600;
  if (!context.db.Run(QStringLiteral("INSERT INTO password_resets (key_hash, user_id, expires_at) VALUES (?, ?, ?)"),
                      {TokenAuth::HashKey(key), user->id, expires}))
    return;
  context.outbox.Send(
      user->email, QStringLiteral("Reset your Plumvale password"),
      QStringLiteral("Hello %1,\n\nsomeone asked to reset the password of your Plumvale account. To choose a new "
                     "one, send this key with your new password to\n%2/api/accounts/restore/password/confirm/\n\n"
                     "Key: %3\n\nThe key works once, within %4 hours. If you did not ask for this, ignore this "
                     "message; your password stays as it is.\n")
          .arg(user->username, context.publicBase, key)
          .arg(context.config.passwordResetHours));
}

ApiResponse RestorePassword(ServerContext& context, ApiRequest& request) {
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  const RequestBody& body = std::get<RequestBody>(parsed);
  FieldErrors errors;
  const auto email = body.Text(QStringLiteral("email"), errors);
  // A malformed address is still refused with an error, which gives nothing away because it
  // depends only on the text sent.
  if (email) AccountStore::CheckEmail(*email, errors);
  if (!errors.Empty()) return errors.ToResponse();
  // The answer is the same whether or not the address has an account, and it is sent before the
  // address is even looked up, so neither its words nor its timing tell who is registered.
  ApiResponse answer = ApiResponse::Json({{QStringLiteral("detail"),
                                           QStringLiteral("If an account uses this address, a message with instructions "
                                                          "to reset the password has been sent to it.")}});
  // The address is copied because this runs after the handler, and its parsed body, are gone.
  answer.afterSent = [&context, email = *email] { SendResetKey(context, email); };
  return answer;
}

// Tests the key twice. The look-up before hashing refuses a wrong or expired key without spending
// a hash on it; the delete in the callback then claims the key, because another request may have
// used it while this one was hashing.
ApiResponse ConfirmPasswordReset(ServerContext& context, ApiRequest& request) {
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  const RequestBody& body = std::get<RequestBody>(parsed);
  FieldErrors errors;
  const auto key = body.Text(QStringLiteral("token"), errors);
  const auto password = body.Text(QStringLiteral("password"), errors);
  if (password) AccountStore::CheckPassword(*password, errors);
  if (!errors.Empty()) return errors.ToResponse();
  // SendResetKey hashed the key in lower-case hex, so a key pasted with capitals or with spaces
  // around it is brought to that form before hashing.
  const QString hash = TokenAuth::HashKey(key->trimmed().toLower());
  // The comparison is strict, so a key no longer works in the second its expires_at names.
  const auto user = context.db.Scalar(
      QStringLiteral("SELECT user_id FROM password_resets WHERE key_hash = ? AND expires_at > ?"),
      {hash, QDateTime::currentSecsSinceEpoch()});
  if (!user) {
    errors.Add(QStringLiteral("token"), QStringLiteral("This reset key is invalid or has expired."));
    return errors.ToResponse(QStringLiteral("This reset key is invalid or has expired."));
  }
  return WithHash(context, *password, [&context, hash, userId = user->toLongLong()](const auto& newHash) {
    if (!newHash) return ApiResponse::ServerError();
    // The key is used up here, so of two confirmations sent at once only one changes the password.
    auto used = context.db.Run(QStringLiteral("DELETE FROM password_resets WHERE key_hash = ?"), {hash});
    // A statement that failed is a server error, while one that ran and deleted no row means the
    // key is already gone, which gets the same answer as a wrong key.
    if (!used) return ApiResponse::ServerError();
    if (used->numRowsAffected() < 1) {
      FieldErrors invalid;
      invalid.Add(QStringLiteral("token"), QStringLiteral("This reset key is invalid or has expired."));
      return invalid.ToResponse(QStringLiteral("This reset key is invalid or has expired."));
    }
    // A new password also ends every session signed in with the old one.
    if (!context.db.Run(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"), {*newHash, userId}) ||
        !context.db.Run(QStringLiteral("DELETE FROM password_resets WHERE user_id = ?"), {userId}) ||
        !context.auth.RevokeAll(userId))
      return ApiResponse::ServerError();
    // Reached only when the hash was saved, the user's other reset keys were deleted and the
    // tokens were revoked, so the user has to sign in again with the new password.
    return ApiResponse::Json({{QStringLiteral("detail"), QStringLiteral("Your password has been changed.")}});
  });
}

}  // namespace

// The unique key columns settle races that the look-ups before an insert cannot. In follows, the
// primary key refuses a second follow of the same user, and because it begins with follower_id,
// finding a user's followers needs the separate index on followed_id. {pk} and {bigint} are
// placeholders, not SQL, and must be replaced before the statements run.
QList<Migration> AccountsArea::Migrations() const {
  return {
      {1,
       QStringLiteral("users, tokens, follows, password resets"),
       {QStringLiteral("CREATE TABLE users (id {pk}, username TEXT NOT NULL, username_key TEXT NOT NULL UNIQUE, "
                       "email TEXT NOT NULL, email_key TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, "
                       "full_name TEXT NOT NULL DEFAULT '', short_name TEXT NOT NULL DEFAULT '', "
                       "choose_like_when_vote INTEGER NOT NULL DEFAULT 0, photo_original TEXT NOT NULL DEFAULT '', "
                       "photo_hd TEXT NOT NULL DEFAULT '', photo_sd TEXT NOT NULL DEFAULT '', "
                       "is_feature INTEGER NOT NULL DEFAULT 0, created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE TABLE auth_tokens (key_hash TEXT PRIMARY KEY, user_id {bigint} NOT NULL REFERENCES "
                       "users(id) ON DELETE CASCADE, created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE INDEX auth_tokens_by_user ON auth_tokens (user_id)"),
        QStringLiteral("CREATE TABLE follows (follower_id {bigint} NOT NULL REFERENCES users(id) ON DELETE CASCADE, "
                       "followed_id {bigint} NOT NULL REFERENCES users(id) ON DELETE CASCADE, "
                       "created_at {bigint} NOT NULL, PRIMARY KEY (follower_id, followed_id))"),
        QStringLiteral("CREATE INDEX follows_by_followed ON follows (followed_id)"),
        QStringLiteral("CREATE TABLE password_resets (key_hash TEXT PRIMARY KEY, user_id {bigint} NOT NULL "
                       "REFERENCES users(id) ON DELETE CASCADE, expires_at {bigint} NOT NULL)")}},
  };
}

void AccountsArea::RegisterRoutes(Router& router, ServerContext& context) {
  // The handlers keep this pointer and use it on each request, so the context has to outlive the
  // router's use of them.
  ServerContext* c = &context;
  router.Post(QStringLiteral("/api/accounts/auth/"), [c](ApiRequest& r) { return SignIn(*c, r); });
  router.Post(QStringLiteral("/api/accounts/register/"), [c](ApiRequest& r) { return Register(*c, r); });
  router.Post(QStringLiteral("/api/accounts/restore/password/"), [c](ApiRequest& r) { return RestorePassword(*c, r); });
  router.Post(QStringLiteral("/api/accounts/restore/password/confirm/"),
              [c](ApiRequest& r) { return ConfirmPasswordReset(*c, r); });
}

}  // namespace server
