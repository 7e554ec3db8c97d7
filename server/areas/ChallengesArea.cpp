/*
 * Serves challenges, their designs and the entries users submit to them, and takes in new entries
 * and votes. The list functions follow one path: read filters and ordering, answer collected
 * errors, fill a ListQuery::Page with ChallengeStore's columns, and let ListQuery::Run turn rows
 * into records. SaveEntry and Vote first require a user, then a parsed body, then valid fields,
 * then a running challenge, and write to the store last. RegisterRoutes also ties the area into
 * user deletion and the upload folders.
 */
#include "server/areas/ChallengesArea.h"

#include "server/accounts/AccountStore.h"
#include "server/challenges/ChallengeSeeder.h"
#include "server/challenges/ChallengeStore.h"
#include "server/common/BodyNumbers.h"
#include "server/common/ListQuery.h"
#include "server/common/Timestamps.h"
#include "server/community/ArtworkFiles.h"
#include "server/http/FieldErrors.h"
#include "server/http/RequestBody.h"

namespace server {

namespace {

// Both ends of the range are inclusive, so 0 is an accepted rating and not the sign of a missing
// one.
constexpr int kMinVote = 0;
constexpr int kMaxVote = 5;

// The refusal of an action on a challenge outside its running time.
std::optional<ApiResponse> CheckRunning(const ChallengeTimes& times, const QString& action) {
  // The clock is read once so that both tests judge the same moment. No value returned means the
  // challenge is running and the caller may go on; otherwise the caller returns the response as it
  // is.
  const qint64 now = Timestamps::Now();
  FieldErrors errors;
  if (!times.Started(now)) errors.AddGeneral(QStringLiteral("This challenge has not started yet; %1 opens when it starts.").arg(action));
  else if (times.Ended(now)) errors.AddGeneral(QStringLiteral("This challenge has ended; %1 is closed.").arg(action));
  if (errors.Empty()) return std::nullopt;
  return errors.ToResponse();
}

ApiResponse Challenges(ServerContext& context, const ApiRequest& request) {
  // Clients send the left-hand names, and the right-hand text goes into the SQL. votes, rating and
  // cat_position are not columns of the challenges table, so the text from ChallengeColumns and
  // ChallengeFrom has to supply them under exactly these names.
  static const ListQuery::Orderings orderings = {
      {QStringLiteral("-created_at"), QStringLiteral("c.created_at DESC, c.id DESC")},
      {QStringLiteral("created_at"), QStringLiteral("c.created_at ASC, c.id ASC")},
      {QStringLiteral("-votes_count"), QStringLiteral("votes DESC, c.id DESC")},
      {QStringLiteral("-votes_average"), QStringLiteral("rating DESC, c.id DESC")},
      {QStringLiteral("category__position"), QStringLiteral("cat_position ASC, c.id ASC")},
      {QStringLiteral("-category__position"), QStringLiteral("cat_position DESC, c.id DESC")},
      {QStringLiteral("id"), QStringLiteral("c.id ASC")},
      {QStringLiteral("-id"), QStringLiteral("c.id DESC")},
  };
  FieldErrors errors;
  // Each flag has three states: absent adds no condition, while true and false select opposite
  // halves of the list. The tests below therefore check first for presence and then for the value.
  const auto expired = ListQuery::FlagFilter(request, QStringLiteral("expired"), errors);
  const auto started = ListQuery::FlagFilter(request, QStringLiteral("started"), errors);
  const QString order = ListQuery::Ordering(request, orderings, QStringLiteral("c.created_at DESC, c.id DESC"), errors);
  if (!errors.Empty()) return errors.ToResponse();

  // Both time filters share this one reading. With now at 1000, a challenge with ends_at 999 is
  // expired and one with 1000 is not; a NULL ends_at never expires. A starts_at of 1000 already
  // counts as started.
  const qint64 now = Timestamps::Now();
  ListQuery::Page page;
  page.select = ChallengeStore::ChallengeColumns();
  page.fromWhere = ChallengeStore::ChallengeFrom();
  if (expired)
    page.Where(*expired ? QStringLiteral("(c.ends_at IS NOT NULL AND c.ends_at < ?)")
                        : QStringLiteral("(c.ends_at IS NULL OR c.ends_at >= ?)"),
               now);
  if (started) page.Where(*started ? QStringLiteral("c.starts_at <= ?") : QStringLiteral("c.starts_at > ?"), now);
  page.orderBy = order;
  ChallengeStore store(context);
  // The row callback uses the local store by reference, so it must not be kept beyond this call.
  return ListQuery::Run(context, request, page, [&](const QSqlQuery& row) { return store.ChallengeRecord(row); });
}

ApiResponse OneChallenge(ServerContext& context, const ApiRequest& request) {
  // An empty record is the sign that no challenge was found.
  const QJsonObject record = ChallengeStore(context).ChallengeById(request.args[0].toLongLong());
  if (record.isEmpty()) return ApiResponse::NotFound(QStringLiteral("Challenge not found."));
  return ApiResponse::Json(record);
}

// Decides whether Designs reads scratch_id. Both values answer through the same paged list, so One
// also yields a page and not a bare record.
enum class DesignLookup { List, One };

ApiResponse Designs(ServerContext& context, const ApiRequest& request, DesignLookup lookup) {
  // Designs have no ratings of their own; the rating orderings keep the order the challenge
  // offers them in.
  static const ListQuery::Orderings orderings = {
      {QStringLiteral("-votes_average"), QStringLiteral("d.position ASC, d.id ASC")},
      {QStringLiteral("-votes_count"), QStringLiteral("d.position ASC, d.id ASC")},
      {QStringLiteral("position"), QStringLiteral("d.position ASC, d.id ASC")},
      {QStringLiteral("-created_at"), QStringLiteral("d.created_at DESC, d.id DESC")},
      {QStringLiteral("created_at"), QStringLiteral("d.created_at ASC, d.id ASC")},
      {QStringLiteral("id"), QStringLiteral("d.id ASC")},
      {QStringLiteral("-id"), QStringLiteral("d.id DESC")},
  };
  FieldErrors errors;
  const auto challengeId = ListQuery::IntFilter(request, QStringLiteral("challenge_id"), errors);
  // For List the parameter is not read at all, so a scratch_id there neither filters nor causes an
  // error.
  const auto scratchId = lookup == DesignLookup::One ? ListQuery::IntFilter(request, QStringLiteral("scratch_id"), errors)
                                                     : std::nullopt;
  const QString order = ListQuery::Ordering(request, orderings, QStringLiteral("d.position ASC, d.id ASC"), errors);
  if (!errors.Empty()) return errors.ToResponse();
  ListQuery::Page page;
  page.select = ChallengeStore::DesignColumns();
  page.fromWhere = ChallengeStore::DesignFrom();
  // The filters are optional and independent: without challenge_id, no condition on the challenge
  // is added here.
  if (challengeId) page.Where(QStringLiteral("d.challenge_id = ?"), *challengeId);
  if (scratchId) page.Where(QStringLiteral("d.id = ?"), *scratchId);
  page.orderBy = order;
  ChallengeStore store(context);
  return ListQuery::Run(context, request, page, [&](const QSqlQuery& row) { return store.DesignRecord(row); });
}

ApiResponse Entries(ServerContext& context, const ApiRequest& request) {
  // For "-votes_average", the factor 1.0 forces a fractional division: a sum of 7 from 2 votes
  // ranks as 3.5, not 3. The CASE gives entries without votes 0 instead of dividing by zero. Equal
  // averages go to the entry with more votes, so 18 from 4 comes before 9 from 2, both being 4.5.
  static const ListQuery::Orderings orderings = {
      {QStringLiteral("-created_at"), QStringLiteral("e.created_at DESC, e.id DESC")},
      {QStringLiteral("created_at"), QStringLiteral("e.created_at ASC, e.id ASC")},
      {QStringLiteral("-votes_count"), QStringLiteral("e.votes_count DESC, e.id DESC")},
      {QStringLiteral("-votes_average"),
       QStringLiteral("CASE WHEN e.votes_count > 0 THEN 1.0 * e.votes_sum / e.votes_count ELSE 0 END DESC, "
                      "e.votes_count DESC, e.id DESC")},
      {QStringLiteral("id"), QStringLiteral("e.id ASC")},
      {QStringLiteral("-id"), QStringLiteral("e.id DESC")},
  };
  FieldErrors errors;
  const auto challengeId = ListQuery::IntFilter(request, QStringLiteral("challenge_id"), errors);
  // What clients call scratch_id is the design's id in the tables, both here and in Designs and
  // SaveEntry.
  const auto scratchId = ListQuery::IntFilter(request, QStringLiteral("scratch_id"), errors);
  const auto topId = ListQuery::IntFilter(request, QStringLiteral("top_id"), errors);
  const QString order = ListQuery::Ordering(request, orderings, QStringLiteral("e.created_at DESC, e.id DESC"), errors);
  if (!errors.Empty()) return errors.ToResponse();
  ListQuery::Page page;
  page.select = ChallengeStore::EntryColumns();
  page.fromWhere = ChallengeStore::EntryFrom();
  if (challengeId) page.Where(QStringLiteral("e.challenge_id = ?"), *challengeId);
  if (scratchId) page.Where(QStringLiteral("e.design_id = ?"), *scratchId);
  page.orderBy = order;
  // Unlike the two filters above, top_id goes to PutFirst and not to Where, so it concerns the
  // entry's place in the list and adds no condition here.
  if (topId) page.PutFirst(QStringLiteral("e.id"), *topId);
  ChallengeStore store(context);
  return ListQuery::Run(context, request, page,
                        [&](const QSqlQuery& row) { return store.EntryRecord(row, ArtworkFiles::Size::Medium); });
}

ApiResponse SaveEntry(ServerContext& context, ApiRequest& request) {
  // RequireUser yields either the user's row or a finished refusal, which is passed on unchanged.
  // The body is parsed after this, so a request without a user is refused before its fields are
  // looked at.
  auto user = AccountStore(context).RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  const qint64 userId = std::get<UserRow>(user).id;
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  // This refers into parsed, which must therefore stay alive and unmoved for as long as body is
  // used.
  const RequestBody& body = std::get<RequestBody>(parsed);

  FieldErrors errors;
  // The size matters only for the answer, but it is read before anything is stored, so that a bad
  // value cannot fail the request after the entry was saved.
  const ArtworkFiles::Size size = ArtworkFiles::SizeField(body, errors);
  const auto challengeId = BodyNumbers::Int(request, body, QStringLiteral("challenge_id"), errors);
  const auto designId = BodyNumbers::Int(request, body, QStringLiteral("scratch_id"), errors);
  ChallengeStore store(context);
  std::optional<ChallengeTimes> times;
  if (challengeId) {
    times = store.TimesOf(*challengeId);
    if (!times) errors.Add(QStringLiteral("challenge_id"), QStringLiteral("There is no challenge with this id."));
  }
  // The check waits until the challenge is known, so a wrong challenge_id is not reported a second
  // time against the design. Design 12 of challenge 3 sent with challenge_id 4 is refused here.
  if (designId && times && store.ChallengeOfDesign(*designId) != challengeId)
    errors.Add(QStringLiteral("scratch_id"), QStringLiteral("This design is not one of the challenge's designs."));
  if (!errors.Empty()) return errors.ToResponse();
  // Dereferencing times, and the two ids below, relies on BodyNumbers::Int recording an error
  // whenever it returns no value. The check comes before the upload so that a closed challenge
  // stores neither file nor row.
  if (auto refused = CheckRunning(*times, QStringLiteral("submission"))) return *refused;

  // User 17 entering challenge 4 uploads to "challenges/4/17", below the folder RegisterRoutes
  // announces. The callback adds the row for the stem StoreUpload passes it, and the new entry's
  // id comes back as the result.
  const auto id = ArtworkFiles::StoreUpload(
      context, body.File(QStringLiteral("file")), QStringLiteral("challenges/%1/%2").arg(*challengeId).arg(userId),
      [&](const QString& stem) { return store.AddEntry(*challengeId, *designId, userId, stem, Timestamps::Now()); });
  if (auto* error = std::get_if<ApiResponse>(&id)) return *error;
  return ApiResponse::Json(store.EntryById(std::get<qint64>(id), size));
}

ApiResponse Vote(ServerContext& context, ApiRequest& request) {
  // Votes need a signed-in user, so that each user rates an entry once.
  auto user = AccountStore(context).RequireUser(request);
  if (auto* error = std::get_if<ApiResponse>(&user)) return *error;
  const qint64 userId = std::get<UserRow>(user).id;
  auto parsed = RequestBody::Parse(request);
  if (auto* error = std::get_if<ApiResponse>(&parsed)) return *error;
  const RequestBody& body = std::get<RequestBody>(parsed);
  FieldErrors errors;
  const auto entryId = BodyNumbers::Int(request, body, QStringLiteral("image_id"), errors);
  const auto amount = BodyNumbers::Int(request, body, QStringLiteral("amount"), errors);
  // The first test asks whether an amount was given, not whether it is nonzero, so a vote of 0
  // gets through; -1 and 6 are refused.
  if (amount && (*amount < kMinVote || *amount > kMaxVote))
    errors.Add(QStringLiteral("amount"), QStringLiteral("Ensure this value is between %1 and %2.").arg(kMinVote).arg(kMaxVote));
  if (!errors.Empty()) return errors.ToResponse();

  ChallengeStore store(context);
  // The request names only the entry, so its challenge has to be looked up before the running time
  // can be checked.
  const auto challengeId = store.ChallengeOfEntry(*entryId);
  if (!challengeId) return ApiResponse::NotFound(QStringLiteral("Image not found."));
  const auto times = store.TimesOf(*challengeId);
  if (!times) return ApiResponse::NotFound(QStringLiteral("Challenge not found."));
  if (auto refused = CheckRunning(*times, QStringLiteral("voting"))) return *refused;
  // The range check above has limited amount to 0 to 5, so the conversion to int loses nothing.
  if (!store.Vote(*entryId, userId, int(*amount))) return ApiResponse::ServerError();
  // The entry is read again after the vote because the answer reports its totals, which the store
  // may just have changed.
  const QJsonObject entry = store.EntryById(*entryId, ArtworkFiles::Size::Small);
  return ApiResponse::Json({{QStringLiteral("image_id"), *entryId},
                            {QStringLiteral("amount"), *amount},
                            {QStringLiteral("votes_count"), entry.value(QStringLiteral("votes_count"))},
                            {QStringLiteral("votes_average"), entry.value(QStringLiteral("votes_average"))}});
}

}  // namespace

// Each table comes after the tables of this list it refers to. It also refers to categories and
// users, which other areas own. Deleting a category keeps its challenges with a NULL category,
// while deleting a challenge, design, entry or user is declared to cascade to the rows below it.
// The key of challenge_votes allows one row per entry and user.
QList<Migration> ChallengesArea::Migrations() const {
  // votes_count and votes_sum repeat on the entry what challenge_votes holds in detail. Entries
  // sorts by these totals without reading the votes, so code that adds, changes or removes a vote
  // must keep both in step.
  return {
      {1,
       QStringLiteral("challenges, designs, entries and votes"),
       {QStringLiteral("CREATE TABLE challenges (id {pk}, name TEXT NOT NULL, level TEXT NOT NULL DEFAULT 'easy', "
                       "category_id {bigint} REFERENCES categories(id) ON DELETE SET NULL, preview_stem TEXT NOT NULL DEFAULT '', "
                       "starts_at {bigint} NOT NULL, ends_at {bigint}, created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE TABLE challenge_designs (id {pk}, challenge_id {bigint} NOT NULL REFERENCES challenges(id) "
                       "ON DELETE CASCADE, outline_path TEXT NOT NULL, region_path TEXT NOT NULL, preview_path TEXT NOT NULL, "
                       "position INTEGER NOT NULL DEFAULT 0, created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE INDEX designs_by_challenge ON challenge_designs (challenge_id, position)"),
        QStringLiteral("CREATE TABLE challenge_entries (id {pk}, challenge_id {bigint} NOT NULL REFERENCES challenges(id) "
                       "ON DELETE CASCADE, design_id {bigint} NOT NULL REFERENCES challenge_designs(id) ON DELETE CASCADE, "
                       "user_id {bigint} NOT NULL REFERENCES users(id) ON DELETE CASCADE, image_stem TEXT NOT NULL, "
                       "votes_count {bigint} NOT NULL DEFAULT 0, votes_sum {bigint} NOT NULL DEFAULT 0, "
                       "created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE INDEX entries_by_challenge ON challenge_entries (challenge_id, created_at)"),
        QStringLiteral("CREATE INDEX entries_by_user ON challenge_entries (user_id)"),
        QStringLiteral("CREATE TABLE challenge_votes (entry_id {bigint} NOT NULL REFERENCES challenge_entries(id) "
                       "ON DELETE CASCADE, user_id {bigint} NOT NULL REFERENCES users(id) ON DELETE CASCADE, "
                       "amount INTEGER NOT NULL, created_at {bigint} NOT NULL, PRIMARY KEY (entry_id, user_id))"),
        QStringLiteral("CREATE INDEX votes_by_user ON challenge_votes (user_id)")}},
  };
}

void ChallengesArea::RegisterRoutes(Router& router, ServerContext& context) {
  // Handlers and the deletion hook keep this pointer, so the context must outlive them.
  ServerContext* c = &context;
  router.Get(QStringLiteral("/api/challenges/competitions/small/"), [c](ApiRequest& r) { return Challenges(*c, r); });
  router.Get(QStringLiteral("/api/challenges/competition/one/big/{id}/"), [c](ApiRequest& r) { return OneChallenge(*c, r); });
  router.Get(QStringLiteral("/api/challenges/competition/images/small/"),
             [c](ApiRequest& r) { return Designs(*c, r, DesignLookup::List); });
  router.Get(QStringLiteral("/api/challenges/competition/images/big/"),
             [c](ApiRequest& r) { return Designs(*c, r, DesignLookup::One); });
  router.Get(QStringLiteral("/api/challenges/user/images/small/"), [c](ApiRequest& r) { return Entries(*c, r); });
  router.Post(QStringLiteral("/api/challenges/user/image/save/"), [c](ApiRequest& r) { return SaveEntry(*c, r); });
  router.Post(QStringLiteral("/api/challenges/user/image/vote/"), [c](ApiRequest& r) { return Vote(*c, r); });
  // The hook lets account deletion clear this area's data without knowing its tables; artworkStems
  // is passed by reference so that RemoveUser can add to the caller's list.
  context.userDeletionHooks.append(
      [c](qint64 userId, QStringList& artworkStems) { return ChallengeStore(*c).RemoveUser(userId, artworkStems); });
  // The query names the stems the tables refer to: entry images and challenge previews. UNION
  // lists a stem found in both once.
  context.uploadFolders.append({QStringLiteral("challenges"), QStringLiteral("SELECT image_stem FROM challenge_entries "
                                                                             "UNION SELECT preview_stem FROM challenges")});
}

// Seeding writes to the tables from Migrations, so they must exist by then.
bool ChallengesArea::Start(ServerContext& context, QString* error) { return ChallengeSeeder::SeedIfEmpty(context, error); }

}  // namespace server
