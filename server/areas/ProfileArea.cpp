/*
 * Handles what users do with their own account and with each other: settings, photo, e-mail
 * address, account deletion, statistics, and following. Most handlers first resolve the user from
 * the request and return the error answer if that fails; Lookup and Featured need no user.
 * Handlers that change the account work on a copy of the user row, write it to the database and
 * build the answer from the copy. The two user lists share UserPage, which counts and reads with
 * the same condition. Lookup gathers numbers from other areas through the contributors in the
 * shared context.
 */
#include "server/areas/ProfileArea.h"

#include "server/accounts/AccountStore.h"
#include "server/accounts/ProfilePhoto.h"
#include "server/common/UploadedImage.h"
#include "server/http/FieldErrors.h"
#include "server/http/Pagination.h"
#include "server/http/RequestBody.h"

#include <QDateTime>
#include <QJsonArray>

namespace server {

namespace {

// Runs `action` with the request's user and body, or answers why it cannot.
template <typename Action>
ApiResponse WithUserAndBody(ServerContext& context, ApiRequest& request, Action action) {
  // The user is checked before the body is parsed, so a request without a valid user gets that
  // error whatever it sends. The store lives until `action` returns, which lets the action take it
  // by reference.
  AccountStore store(context);
  auto user = store.RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  return action(store, std::get<UserRow>(user), std::get<RequestBody>(parsed));
}

ApiResponse GetSettings(ServerContext& context, ApiRequest& request) {
  AccountStore store(context);
  auto user = store.RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  return ApiResponse::Json(store.SettingsRecord(std::get<UserRow>(user)));
}

// Changes only the fields that were sent. `user` starts as the stored row and sent values replace
// its members, so the one UPDATE can write all five columns and leave the others as they were.
ApiResponse UpdateSettings(ServerContext& context, ApiRequest& request) {
  return WithUserAndBody(context, request, [&](AccountStore& store, UserRow user, const RequestBody& body) {
    FieldErrors errors;
    using Need = RequestBody::Need;
    if (const auto fullName = body.Text(QStringLiteral("full_name"), errors, Need::Optional)) {
      // The length is taken before trimming and counts UTF-16 units: 150 letters and a space make
      // 151 and are refused, and an emoji usually counts as two or more.
      if (fullName->size() > 150) errors.Add(QStringLiteral("full_name"), QStringLiteral("Ensure this field has no more than 150 characters."));
      user.fullName = fullName->trimmed();
    }
    if (const auto shortName = body.Text(QStringLiteral("short_name"), errors, Need::Optional)) {
      if (shortName->size() > 50) errors.Add(QStringLiteral("short_name"), QStringLiteral("Ensure this field has no more than 50 characters."));
      user.shortName = shortName->trimmed();
    }
    const auto username = body.Text(QStringLiteral("username"), errors, Need::Optional);
    // A name made before the present rules stays valid as long as it is sent back unchanged.
    if (username && *username != user.username) {
      // The database is asked about the name only when its form has passed the check, so a badly
      // formed name gets just the errors about its form.
      AccountStore::CheckUsername(*username, errors);
      if (!errors.Has(QStringLiteral("username")) && store.UsernameTaken(*username, user.id))
        errors.Add(QStringLiteral("username"), QStringLiteral("A user with that username already exists."));
      user.username = *username;
    }
    if (const auto flag = body.Flag(QStringLiteral("is_choose_like_when_vote"), errors)) user.chooseLikeWhenVote = *flag;
    if (!errors.Empty()) return errors.ToResponse();
    // username_key is the lower-case form of the name and has to be written together with it:
    // "PlumFan" is stored with the key "plumfan".
    if (!context.db.Run(QStringLiteral("UPDATE users SET full_name = ?, short_name = ?, username = ?, username_key = ?, "
                                       "choose_like_when_vote = ? WHERE id = ?"),
                        {user.fullName, user.shortName, user.username, user.username.toLower(),
                         user.chooseLikeWhenVote ? 1 : 0, user.id}))
      return ApiResponse::ServerError();
    return ApiResponse::Json(store.SettingsRecord(user));
  });
}

ApiResponse DeleteAccount(ServerContext& context, ApiRequest& request) {
  AccountStore store(context);
  auto user = store.RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  // The store does the whole deletion; the handler only turns its result into an answer.
  if (!store.Delete(std::get<UserRow>(user))) return ApiResponse::ServerError();
  return ApiResponse::Json({{QStringLiteral("detail"), QStringLiteral("Your account has been deleted.")}});
}

// Replaces the profile photo in an order that keeps the row pointing at existing files: store the
// new files, update the row, then remove the old files. If the update fails, the new files are
// removed and the old photo stays in place.
ApiResponse UploadPhoto(ServerContext& context, ApiRequest& request) {
  return WithUserAndBody(context, request, [&](AccountStore& store, UserRow user, const RequestBody& body) {
    const UploadedFile* upload = body.File(QStringLiteral("file"));
    if (!upload) return UploadedImage::Refusal(QStringLiteral("No file was submitted."));
    auto stored = ProfilePhoto::Store(context, user.id, *upload);
    if (auto* error = std::get_if<ApiResponse>(&stored)) return *error;
    const PhotoFiles& files = std::get<PhotoFiles>(stored);
    // Has to be copied before the next lines overwrite the names, or the old files could no longer
    // be found.
    const UserRow previous = user;
    user.photoOriginal = files.original;
    user.photoHd = files.large;
    user.photoSd = files.small;
    if (!context.db.Run(QStringLiteral("UPDATE users SET photo_original = ?, photo_hd = ?, photo_sd = ? WHERE id = ?"),
                        {user.photoOriginal, user.photoHd, user.photoSd, user.id})) {
      // `user` already carries the new names here, so this removes the files just stored and not
      // the ones the row still refers to.
      store.RemovePhotoFiles(user);
      return ApiResponse::ServerError();
    }
    // Runs only after the row has stopped referring to the old files.
    store.RemovePhotoFiles(previous);
    return ApiResponse::Json(store.SettingsRecord(user));
  });
}

ApiResponse ChangeEmail(ServerContext& context, ApiRequest& request) {
  return WithUserAndBody(context, request, [&](AccountStore& store, UserRow user, const RequestBody& body) {
    FieldErrors errors;
    const auto email = body.Text(QStringLiteral("email"), errors);
    if (email) AccountStore::CheckEmail(*email, errors);
    // An address that is missing or badly formed has already left an error, so `email` is read
    // here only when it passed the check.
    if (errors.Empty() && store.EmailTaken(*email, user.id))
      errors.Add(QStringLiteral("email"), QStringLiteral("A user with that email already exists."));
    if (!errors.Empty()) return errors.ToResponse();
    // Only this local value and the database take the new address. `user.email` keeps the old one,
    // which the notice below is sent to.
    const QString address = email->trimmed();
    // The address keeps its letter case for display and mail, while email_key holds the lower-case
    // form; both must change together.
    if (!context.db.Run(QStringLiteral("UPDATE users SET email = ?, email_key = ? WHERE id = ?"),
                        {address, address.toLower(), user.id}))
      return ApiResponse::ServerError();
    // The old address hears of the change, so a stolen session cannot move an account quietly.
    context.outbox.Send(user.email, QStringLiteral("Your Plumvale e-mail address was changed"),
                        QStringLiteral("Hello %1,\n\nthe e-mail address of your Plumvale account is now %2.\n")
                            .arg(user.username, address));
    return ApiResponse::Json({{QStringLiteral("detail"), QStringLiteral("Your e-mail address has been changed.")},
                              {QStringLiteral("email"), address}});
  });
}

// Answers the public numbers of one user; no sign-in is needed.
ApiResponse Lookup(ServerContext& context, ApiRequest& request) {
  AccountStore store(context);
  const auto user = store.ById(request.args[0].toLongLong());
  if (!user) return ApiResponse::NotFound(QStringLiteral("User not found."));
  // COUNT returns a row even when nothing matches, so an empty result means that the query failed,
  // not that there are no followers.
  const auto followers = context.db.Scalar(QStringLiteral("SELECT COUNT(*) FROM follows WHERE followed_id = ?"), {user->id});
  const auto following = context.db.Scalar(QStringLiteral("SELECT COUNT(*) FROM follows WHERE follower_id = ?"), {user->id});
  if (!followers || !following) return ApiResponse::ServerError();
  // `like` and `published` start at 0 so that the answer has these keys even if no contributor
  // sets them. The contributors, the gallery's AddStats among them, then work on the same object.
  QJsonObject stats{{QStringLiteral("followers"), followers->toLongLong()},
                    {QStringLiteral("following"), following->toLongLong()},
                    {QStringLiteral("like"), 0},
                    {QStringLiteral("published"), 0}};
  for (const auto& contribute : context.userStatsContributors) contribute(user->id, stats);
  return ApiResponse::Json(stats);
}

// One page of users from `fromWhere` (FROM ... WHERE ... with ? placeholders) in `orderBy`;
// `record` turns a user and the extra column (when selected) into its record.
template <typename Record>
ApiResponse UserPage(ServerContext& context, const ApiRequest& request, const QString& fromWhere,
                     const QVariantList& values, const QString& extraColumn, const QString& orderBy, Record record) {
  // Reads the page request first, then counts, then checks the page against the count, so an
  // invalid page never reaches the row query. `fromWhere`, `extraColumn` and `orderBy` go into the
  // SQL as text, so callers must pass fixed fragments and leave variable values to the
  // placeholders.
  const auto page = Pagination::Read(request);
  if (const auto* error = std::get_if<ApiResponse>(&page)) return *error;
  const PageRequest& pageRequest = std::get<PageRequest>(page);
  const auto count = context.db.Scalar(QStringLiteral("SELECT COUNT(*) ") + fromWhere, values);
  if (!count) return ApiResponse::ServerError();
  if (auto invalid = Pagination::CheckRange(pageRequest, count->toLongLong())) return *invalid;
  // Values bind in the order of the placeholders: first those of `fromWhere`, then LIMIT, then
  // OFFSET. With size 20 and offset 40, the list for user 7 is 7, 20, 40. A placeholder in
  // `extraColumn` would come before them and shift the rest.
  QVariantList pageValues = values;
  pageValues << pageRequest.size << pageRequest.Offset();
  // The arg overload with several strings replaces the markers in one pass, so a percent sign
  // inside a fragment is not taken for another marker.
  auto rows = context.db.Run(QStringLiteral("SELECT %1, %2 %3 ORDER BY %4 LIMIT ? OFFSET ?")
                                 .arg(AccountStore::Columns(QStringLiteral("u.")), extraColumn, fromWhere, orderBy),
                             pageValues);
  if (!rows) return ApiResponse::ServerError();
  // The extra column is read at index 11, directly after the columns from AccountStore. If their
  // number changes from 11, this index has to change too.
  QJsonArray results;
  while (rows->next()) results.append(record(AccountStore::FromRow(*rows), rows->value(11).toLongLong()));
  return ApiResponse::Json(Pagination::Envelope(request, context.publicBase, pageRequest, count->toLongLong(), results));
}

// Lists whom the signed-in user follows, the latest follow first. UserPage always selects an extra
// column, so the follow time fills that place and the callback ignores it.
ApiResponse Following(ServerContext& context, ApiRequest& request) {
  AccountStore store(context);
  auto user = store.RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  return UserPage(context, request, QStringLiteral("FROM follows f JOIN users u ON u.id = f.followed_id WHERE f.follower_id = ?"),
                  {std::get<UserRow>(user).id}, QStringLiteral("f.created_at"), QStringLiteral("f.created_at DESC, u.id DESC"),
                  [&store](const UserRow& row, qint64) { return store.FollowedRecord(row); });
}

// Users with equal follower counts come in ascending id order, which keeps the pages stable. ORDER
// BY can use the alias `popular` that the extra column defines, so the count is written only once.
ApiResponse Featured(ServerContext& context, ApiRequest& request) {
  AccountStore store(context);
  // `popular` is the number of followers.
  return UserPage(context, request, QStringLiteral("FROM users u WHERE u.is_feature <> 0"), {},
                  QStringLiteral("(SELECT COUNT(*) FROM follows f WHERE f.followed_id = u.id) AS popular"),
                  QStringLiteral("popular DESC, u.id ASC"),
                  [&store](const UserRow& row, qint64 popular) { return store.FeaturedRecord(row, popular); });
}

enum class FollowAction { Follow, Unfollow };

// Brings the follow relation into the state asked for and can be repeated without harm: a second
// follow finds the row and inserts nothing, and an unfollow without a row deletes nothing. Both
// still report success.
ApiResponse SetFollow(ServerContext& context, ApiRequest& request, FollowAction action) {
  AccountStore store(context);
  auto user = store.RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  const qint64 me = std::get<UserRow>(user).id;
  const auto target = store.ById(request.args[0].toLongLong());
  if (!target) return ApiResponse::NotFound(QStringLiteral("User not found."));
  // Applies to unfollowing as well, since the check does not look at `action`.
  if (target->id == me) {
    FieldErrors errors;
    errors.AddGeneral(QStringLiteral("You cannot follow yourself."));
    return errors.ToResponse();
  }
  Database& db = context.db;
  const bool already = db.Scalar(QStringLiteral("SELECT 1 FROM follows WHERE follower_id = ? AND followed_id = ?"),
                                 {me, target->id})
                           .has_value();
  // Stays true when neither branch below runs, because the relation is then already as requested.
  bool ok = true;
  if (action == FollowAction::Follow && !already)
    ok = db.Run(QStringLiteral("INSERT INTO follows (follower_id, followed_id, created_at) VALUES (?, ?, ?)"),
                {me, target->id, QDateTime::currentMSecsSinceEpoch()})
             .has_value();
  if (action == FollowAction::Unfollow && already)
    ok = db.Run(QStringLiteral("DELETE FROM follows WHERE follower_id = ? AND followed_id = ?"), {me, target->id})
             .has_value();
  if (!ok) return ApiResponse::ServerError();
  // `following` is the state after the request, taken from the action and not read back from the
  // table.
  return ApiResponse::Json({{QStringLiteral("id"), target->id},
                            {QStringLiteral("following"), action == FollowAction::Follow}});
}

}  // namespace

void ProfileArea::RegisterRoutes(Router& router, ServerContext& context) {
  // The route lambdas keep this pointer, so the context must live as long as the router does.
  ServerContext* c = &context;
  const QString settings = QStringLiteral("/api/accounts/profile/settings/");
  router.Get(settings, [c](ApiRequest& r) { return GetSettings(*c, r); });
  router.Post(settings, [c](ApiRequest& r) { return UpdateSettings(*c, r); });
  router.Delete(settings, [c](ApiRequest& r) { return DeleteAccount(*c, r); });
  router.Post(QStringLiteral("/api/accounts/profile/photo/"), [c](ApiRequest& r) { return UploadPhoto(*c, r); });
  router.Post(QStringLiteral("/api/accounts/profile/email/"), [c](ApiRequest& r) { return ChangeEmail(*c, r); });
  router.Get(QStringLiteral("/api/accounts/profile/lookup/{id}"), [c](ApiRequest& r) { return Lookup(*c, r); });
  router.Get(QStringLiteral("/api/accounts/following/"), [c](ApiRequest& r) { return Following(*c, r); });
  router.Get(QStringLiteral("/api/accounts/featured/"), [c](ApiRequest& r) { return Featured(*c, r); });
  // Each user row names three photo files, so the query puts the three columns under each other as
  // one list. UNION also drops repeated names.
  context.uploadFolders.append({QStringLiteral("profiles"),
                                QStringLiteral("SELECT photo_original FROM users UNION SELECT photo_hd FROM users "
                                               "UNION SELECT photo_sd FROM users")});
  router.Get(QStringLiteral("/api/accounts/follow/{id}/"),
             [c](ApiRequest& r) { return SetFollow(*c, r, FollowAction::Follow); });
  router.Get(QStringLiteral("/api/accounts/unfollow/{id}/"),
             [c](ApiRequest& r) { return SetFollow(*c, r, FollowAction::Unfollow); });
}

}  // namespace server
