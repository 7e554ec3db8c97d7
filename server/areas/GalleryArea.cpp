/*
 * Serves the community gallery over HTTP and defines its tables. A request passes through a route
 * lambda into one of the free functions, which checks the input and leaves the gallery rows to
 * GalleryStore and the uploaded files to ArtworkFiles. Input errors are gathered in a FieldErrors
 * and answered before anything is read as a page or stored. Registering the routes also hooks the
 * gallery into the shared context, so that user statistics, account deletion and the upload folder
 * list take it into account.
 */
#include "server/areas/GalleryArea.h"

#include "server/accounts/AccountStore.h"
#include "server/common/ListQuery.h"
#include "server/common/Timestamps.h"
#include "server/community/ArtworkFiles.h"
#include "server/gallery/GallerySeeder.h"
#include "server/gallery/GalleryStore.h"
#include "server/http/FieldErrors.h"
#include "server/http/RequestBody.h"

namespace server {

namespace {

// The three size routes share this function and differ only in `size`, which reaches the records
// through the row callback at the end.
ApiResponse List(ServerContext& context, const ApiRequest& request, ArtworkFiles::Size size) {
  // Maps the accepted ordering words to fixed SQL. The orderings by date or likes end with the id,
  // because equal values would otherwise have no fixed order and a row could show up on two pages
  // or on none. With 5 likes each, ids 9 and 7 come as 9, 7 for "-like" and as 7, 9 for "like".
  static const ListQuery::Orderings orderings = {
      {QStringLiteral("-created_at"), QStringLiteral("g.created_at DESC, g.id DESC")},
      {QStringLiteral("created_at"), QStringLiteral("g.created_at ASC, g.id ASC")},
      {QStringLiteral("-like"), QStringLiteral("g.likes DESC, g.id DESC")},
      {QStringLiteral("like"), QStringLiteral("g.likes ASC, g.id ASC")},
      // Published artworks are rated by their likes; the rating orderings the app shares with
      // the challenge lists (the inspiration screen sends "-votes_average") mean the same here.
      {QStringLiteral("-votes_average"), QStringLiteral("g.likes DESC, g.id DESC")},
      {QStringLiteral("-votes_count"), QStringLiteral("g.likes DESC, g.id DESC")},
      {QStringLiteral("-id"), QStringLiteral("g.id DESC")},
      {QStringLiteral("id"), QStringLiteral("g.id ASC")},
  };
  FieldErrors errors;
  // The readers share one `errors`, so a single answer can report several bad parameters at once.
  const auto userId = ListQuery::IntFilter(request, QStringLiteral("user_id"), errors);
  const auto scratchId = ListQuery::IntFilter(request, QStringLiteral("scratch_id"), errors);
  const auto topId = ListQuery::IntFilter(request, QStringLiteral("top_id"), errors);
  const QString order = ListQuery::Ordering(request, orderings, QStringLiteral("g.created_at DESC, g.id DESC"), errors);
  if (!errors.Empty()) return errors.ToResponse();

  ListQuery::Page page;
  // The conditions and orderings here use the alias `g`, so the FROM text of GalleryStore has to
  // keep defining it.
  page.select = GalleryStore::Columns();
  page.fromWhere = GalleryStore::From();
  if (userId) page.Where(QStringLiteral("g.user_id = ?"), *userId);
  if (scratchId) page.Where(QStringLiteral("g.picture_id = ?"), *scratchId);
  page.orderBy = order;
  // Unlike the two filters above, `top_id` adds no condition: it is handed over as an id for the
  // front of the list.
  if (topId) page.PutFirst(QStringLiteral("g.id"), *topId);
  GalleryStore store(context);
  return ListQuery::Run(context, request, page, [&](const QSqlQuery& row) { return store.Record(row, size); });
}

// Publishes an uploaded artwork for the signed-in user. The steps run from user to body to fields
// to file, and each one returns its own error answer, so a request that fails early leaves no file
// or row behind.
ApiResponse Save(ServerContext& context, ApiRequest& request) {
  AccountStore accounts(context);
  auto user = accounts.RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  const qint64 userId = std::get<UserRow>(user).id;
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  const RequestBody& body = std::get<RequestBody>(parsed);

  FieldErrors errors;
  const ArtworkFiles::Size size = ArtworkFiles::SizeField(body, errors);
  qint64 pictureId = 0;
  if (const auto scratch = body.Text(QStringLiteral("scratch_id"), errors)) {
    bool ok = false;
    // `ok` turns false for empty text, for text such as "12abc" and for numbers too large for 64
    // bits; " 12 " passes as 12 after trimming.
    pictureId = scratch->trimmed().toLongLong(&ok);
    // The picture is looked up only once the number has parsed. Checking here gives the client an
    // error on the field, where the foreign key of gallery_images would only make the insert fail.
    if (!ok) errors.Add(QStringLiteral("scratch_id"), QStringLiteral("A valid integer is required."));
    else if (!context.db.Scalar(QStringLiteral("SELECT 1 FROM pictures WHERE id = ?"), {pictureId}))
      errors.Add(QStringLiteral("scratch_id"), QStringLiteral("There is no picture with this id."));
  }
  if (!errors.Empty()) return errors.ToResponse();
  GalleryStore store(context);
  // The files go under a folder per user, "gallery/7" for user 7. The callback receives the stem
  // of the stored files and publishes the row that refers to them; the result holds either an
  // error answer or the new row's id.
  const auto id = ArtworkFiles::StoreUpload(
      context, body.File(QStringLiteral("file")), QStringLiteral("gallery/%1").arg(userId),
      [&](const QString& stem) { return store.Publish(userId, pictureId, stem, Timestamps::Now()); });
  if (auto* error = std::get_if<ApiResponse>(&id)) return *error;
  return ApiResponse::Json(store.ById(std::get<qint64>(id), size));
}

enum class LikeAction { Like, Unlike };

// Serves both the like and the unlike route. `like` in the answer is the count that the store
// returns, while `liked` repeats the state asked for, whether or not this request changed
// anything.
ApiResponse SetLike(ServerContext& context, ApiRequest& request, LikeAction action) {
  // The app likes without a token; a token, when sent, must be valid and makes the like the
  // user's. Without one the client's address stands for the liker.
  QString liker;
  if (!request.Header("Authorization").isEmpty()) {
    auto user = AccountStore(context).RequireUser(request);
    if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
    liker = GalleryStore::UserLiker(std::get<UserRow>(user).id);
  } else {
    liker = GalleryStore::AddressLiker(request.RemoteAddress());
  }
  const qint64 id = request.args[0].toLongLong();
  // Looking for the image first separates the two failures: an unknown id is answered as not
  // found, and an empty result from the store further down is a server error.
  if (!context.db.Scalar(QStringLiteral("SELECT 1 FROM gallery_images WHERE id = ?"), {id}))
    return ApiResponse::NotFound(QStringLiteral("Image not found."));
  const auto count = GalleryStore(context).SetLike(id, liker, action == LikeAction::Like);
  if (!count) return ApiResponse::ServerError();
  return ApiResponse::Json({{QStringLiteral("id"), id},
                            {QStringLiteral("like"), *count},
                            {QStringLiteral("liked"), action == LikeAction::Like}});
}

}  // namespace

// The words in braces, such as {pk} and {bigint}, are not SQL and have to be replaced before the
// statements run. gallery_images comes first because gallery_likes refers to it. The primary key
// of gallery_likes allows one like per image and liker. The `likes` column holds the count beside
// those rows, so sorting by likes needs no join, but both must change together.
QList<Migration> GalleryArea::Migrations() const {
  return {
      {1,
       QStringLiteral("gallery images and likes"),
       {QStringLiteral("CREATE TABLE gallery_images (id {pk}, user_id {bigint} NOT NULL REFERENCES users(id) ON DELETE CASCADE, "
                       "picture_id {bigint} NOT NULL REFERENCES pictures(id) ON DELETE CASCADE, image_stem TEXT NOT NULL, "
                       "likes {bigint} NOT NULL DEFAULT 0, created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE INDEX gallery_by_created ON gallery_images (created_at)"),
        QStringLiteral("CREATE INDEX gallery_by_user ON gallery_images (user_id, created_at)"),
        QStringLiteral("CREATE INDEX gallery_by_picture ON gallery_images (picture_id, created_at)"),
        QStringLiteral("CREATE INDEX gallery_by_likes ON gallery_images (likes)"),
        QStringLiteral("CREATE TABLE gallery_likes (image_id {bigint} NOT NULL REFERENCES gallery_images(id) ON DELETE CASCADE, "
                       "liker TEXT NOT NULL, created_at {bigint} NOT NULL, PRIMARY KEY (image_id, liker))"),
        QStringLiteral("CREATE INDEX gallery_likes_by_liker ON gallery_likes (liker)")}},
  };
}

void GalleryArea::RegisterRoutes(Router& router, ServerContext& context) {
  // The handlers keep this pointer, so the context has to outlive the router.
  ServerContext* c = &context;
  const QList<QPair<QString, ArtworkFiles::Size>> sizes = {{QStringLiteral("small"), ArtworkFiles::Size::Small},
                                                           {QStringLiteral("medium"), ArtworkFiles::Size::Medium},
                                                           {QStringLiteral("big"), ArtworkFiles::Size::Big}};
  for (const auto& [word, size] : sizes) {
    // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
    const ArtworkFiles::Size chosen = size;
    router.Get(QStringLiteral("/api/galleries/images/%1/").arg(word),
               [c, chosen](ApiRequest& r) { return List(*c, r, chosen); });
  }
  router.Post(QStringLiteral("/api/galleries/image/save/"), [c](ApiRequest& r) { return Save(*c, r); });
  router.Get(QStringLiteral("/api/galleries/image/like/{id}/"), [c](ApiRequest& r) { return SetLike(*c, r, LikeAction::Like); });
  router.Get(QStringLiteral("/api/galleries/image/unlike/{id}/"),
             [c](ApiRequest& r) { return SetLike(*c, r, LikeAction::Unlike); });

  // These hooks run long after registration: the profile lookup, for example, walks the
  // contributors on each request, so the order in which areas register does not matter to it.
  context.userStatsContributors.append([c](qint64 userId, QJsonObject& stats) { GalleryStore(*c).AddStats(userId, stats); });
  context.userDeletionHooks.append(
      [c](qint64 userId, QStringList& artworkStems) { return GalleryStore(*c).RemoveUser(userId, artworkStems); });
  // Pairs the folder with the query for the stems that rows still refer to. The name must stay the
  // same as the first part of the path used in Save.
  context.uploadFolders.append({QStringLiteral("gallery"), QStringLiteral("SELECT image_stem FROM gallery_images")});
}

bool GalleryArea::Start(ServerContext& context, QString* error) { return GallerySeeder::SeedIfEmpty(context, error); }

}  // namespace server
