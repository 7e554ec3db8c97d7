#include "app/artworks/VornImagesManager.h"

#include "app/core/AppSettings.h"
#include "app/core/FailureReport.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/net/WebRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <map>

namespace app {

using engine::Log;
using engine::AtomicFile;
using engine::DataFolder;
using engine::JsonReader;

namespace {

QString& ProductNameOverride() {
  static QString name;
  return name;
}

QString Prefix(const QString& id) { return id.section(QLatin1Char('_'), 0, 0); }

// A picture id as the backend names pictures: decimal digits only, so the text cannot reach
// another path of the backend.
bool IsPictureId(const QString& text) {
  if (text.isEmpty() || text.size() > 18) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Whether `text` is an index: an object whose "savedImagesList" is an array of records, each
// with its id as text.
bool IsIndexShape(const QByteArray& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text);
  const QJsonValue list = document.object().value(QLatin1String("savedImagesList"));
  if (!document.isObject() || !list.isArray()) return false;
  const QJsonArray records = list.toArray();
  return std::all_of(records.begin(), records.end(), [](const QJsonValue& record) {
    const QJsonValue id = record.toObject().value(QLatin1String("imageInternalId"));
    return record.isObject() && id.isString() && !id.toString().isEmpty();
  });
}

// A catalogue picture's file: the bytes it was downloaded as when it has them (the line art and
// region map are never changed by colouring), else its pixels to encode.
ArtworkWriter::File PictureFile(const QString& path, const engine::Texture& texture, ArtworkWriter::File::When when,
                                const QString& sameAs = {}) {
  ArtworkWriter::File file{path, {}, {}, texture.SourcePng(), when, sameAs};
  if (file.bytes.isEmpty()) file.image = texture.Image();
  return file;
}

std::optional<SavedImage> ReadRecord(const QString& path) {
  const std::optional<QByteArray> text = AtomicFile::Read(path);
  if (!text || !QJsonDocument::fromJson(*text).isObject()) return std::nullopt;
  return JsonReader::Read<SavedImage>(*text);
}

}  // namespace

VornImagesManager::VornImagesManager(QObject* parent)
    : PersistentSingleton(parent), clock([] { return QDateTime::currentDateTime(); }) {}

VornImagesManager::~VornImagesManager() = default;

QString VornImagesManager::ProductName() {
  if (!ProductNameOverride().isEmpty()) return ProductNameOverride();
  const QString name = QCoreApplication::applicationName();
  return name.isEmpty() ? QStringLiteral("Plumvale") : name;
}

void VornImagesManager::SetProductName(const QString& name) { ProductNameOverride() = name; }

QString VornImagesManager::SaveDirectory() {
  const QString folder = DataFolder::FilePath(QStringLiteral("VornSaves"));
  QDir().mkpath(folder);
  return folder;
}

QString VornImagesManager::GetSaveImagePath(const QString& fileName) {
  return QDir(SaveDirectory()).filePath(fileName);
}

void VornImagesManager::SetSelectionSource(std::function<ArtworkSelection()> source) {
  selectionSource = std::move(source);
}

void VornImagesManager::SetClock(std::function<QDateTime()> now) { clock = std::move(now); }

ArtworkSelection VornImagesManager::CurrentSelection() const {
  if (selectionSource) return selectionSource();
  ArtworkSelection selection;
  const VornGameManager* game = VornGameManager::Instance();
  if (!game) return selection;
  selection.mode = game->currentGameMode == GameMode::challenge ? ArtworkSelection::Mode::Challenge
                                                                : ArtworkSelection::Mode::Normal;
  // A picture id of 0 is the record's default: nothing was selected.
  if (game->currentlySelectedNormalPicture.id != 0)
    selection.normalPicture = SavedPictureModel::FromCatalogue(game->currentlySelectedNormalPicture);
  return selection;
}

void VornImagesManager::Awake() {
  // A save that did not reach the disk is told, not only logged: the person may still keep the
  // colouring by freeing space and saving again.
  writer = std::make_unique<ArtworkWriter>([this](const QString& reason) {
    QMetaObject::invokeMethod(this, [this, reason] {
      emit saveFailed(reason);
      if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowToast(SaveFailedText);
    }, Qt::QueuedConnection);
  });
  jsonPath = DataFolder::FilePath(gameDataFileName);
  LoadGameData();
}

void VornImagesManager::OnDestroy() {
  // Saves queued just before the app closes still reach the disk.
  if (writer) writer->WaitUntilIdle();
}

void VornImagesManager::LoadGameData() {
  const bool exists = QFileInfo::exists(jsonPath);
  Log::Info(QStringLiteral("Data Json Exists ? : ") + (exists ? QStringLiteral("True") : QStringLiteral("False")));
  if (!exists) {
    savedImages = {};
    Log::Error(QStringLiteral("Cannot load game data!"));
    ListUnlistedArtworks(IndexWrite::WhenListed);
    return;
  }
  Log::Info(QStringLiteral("Data Json Path ? : ") + jsonPath);
  QString error;
  std::optional<SavedImages> parsed;
  if (const std::optional<QByteArray> text = AtomicFile::Read(jsonPath, &error)) {
    parsed = JsonReader::Read<SavedImages>(*text, &error);
    // The reader fills what it can: a list of the wrong type reads as no artworks at all and an
    // entry that is not one as a record without an id, and the next save would write that back
    // over the index. Such an index is handled like one that does not parse.
    if (parsed && !IsIndexShape(*text)) {
      parsed.reset();
      error = QStringLiteral("not a list of artworks");
    }
  }
  if (parsed) {
    savedImages = std::move(*parsed);
    ListUnlistedArtworks(IndexWrite::WhenListed);
    return;
  }
  // The unreadable index is kept aside rather than overwritten, and the artworks themselves are
  // found again from their files.
  const QString aside = jsonPath + QStringLiteral(".corrupt-") + clock().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = aside;
  for (int n = 1; QFileInfo::exists(target); ++n) target = aside + QLatin1Char('-') + QString::number(n);
  if (!QFile::rename(jsonPath, target)) target.clear();
  Log::Error(QStringLiteral("The artwork index %1 cannot be read (%2); kept as %3 and rebuilt from the saved files")
                 .arg(jsonPath, error, target.isEmpty() ? QStringLiteral("(could not be moved)") : target));
  savedImages = {};
  ListUnlistedArtworks(IndexWrite::Always);
}

void VornImagesManager::ListUnlistedArtworks(IndexWrite write) {
  // The files of a save whose index never reached the disk (the app ended in between, or the
  // index could not be written) are still the person's artwork; left out, they would also be
  // overwritten by the next save of that picture, which takes the same id.
  const QString lead = ProductName() + QLatin1Char('_');
  struct Found {
    int kinds = 0;
    QDateTime modified;
  };
  std::map<QString, Found> found;
  const QDir folder(DataFolder::FilePath(QStringLiteral("VornSaves")));
  const QFileInfoList entries = folder.entryInfoList(QDir::Files);
  for (const QFileInfo& info : entries) {
    const QString name = info.fileName();
    if (!name.startsWith(lead)) continue;
    const QString rest = name.mid(lead.size());
    int kind = 1;
    QString id = rest;
    for (const auto& [prefix, bit] : {std::pair{QStringLiteral("icon_"), 2}, std::pair{QStringLiteral("outline_"), 4},
                                      std::pair{QStringLiteral("region_"), 8}, std::pair{QStringLiteral("record_"), 16},
                                      std::pair{QStringLiteral("deleted_"), 32}}) {
      if (rest.startsWith(prefix)) {
        kind = bit;
        id = rest.mid(prefix.size());
      }
    }
    if (id.isEmpty()) continue;
    Found& entry = found[id];
    entry.kinds |= kind;
    if (kind == 1) entry.modified = info.lastModified();
  }
  QSet<QString> deleting;
  for (const auto& [id, entry] : found)
    if (entry.kinds & 32) deleting.insert(id);
  const bool finished = FinishDeletions(deleting);
  QSet<QString> listed;
  for (const SavedImage& image : savedImages.savedImagesList) listed.insert(image.imageInternalId);
  std::vector<SavedImage> unlisted;
  for (const auto& [id, entry] : found) {
    // Only an artwork with all four pictures is listed; its record file, where it has one, holds
    // everything the index knew of it.
    if ((entry.kinds & 15) != 15 || listed.contains(id) || deleting.contains(id)) continue;
    SavedImage image;
    image.imageInternalId = id;
    if (entry.kinds & 16) {
      if (std::optional<SavedImage> record = ReadRecord(image.GetRecordPath()); record && record->imageInternalId == id) {
        unlisted.push_back(*record);
        continue;
      }
      Log::Warning(QStringLiteral("The record of saved artwork %1 cannot be read; it is listed from its files alone").arg(id));
    }
    // Ids are the page's unique id (product name, "_", picture id) then "_" and a number.
    QString picture = id;
    if (picture.startsWith(lead)) picture = picture.mid(lead.size());
    const int last = picture.lastIndexOf(QLatin1Char('_'));
    image.imageName = last > 0 ? picture.left(last) : picture;
    image.timeStamp = SavedImage::MakeTimeStamp(entry.modified);
    unlisted.push_back(image);
  }
  std::stable_sort(unlisted.begin(), unlisted.end(),
                   [](const SavedImage& a, const SavedImage& b) { return a.returnTimeStamp() < b.returnTimeStamp(); });
  if (write == IndexWrite::WhenListed && unlisted.empty()) {
    if (finished) WriteIndex({}, QString(), false);
    return;
  }
  if (write == IndexWrite::WhenListed)
    Log::Warning(QStringLiteral("%1 saved artworks that the index %2 did not name are listed again")
                     .arg(unlisted.size())
                     .arg(jsonPath));
  auto& list = savedImages.savedImagesList;
  list.insert(list.end(), unlisted.begin(), unlisted.end());
  WriteIndex({}, QString(), false);
}

bool VornImagesManager::FinishDeletions(const QSet<QString>& ids) {
  if (ids.isEmpty()) return false;
  auto& list = savedImages.savedImagesList;
  const size_t before = list.size();
  std::erase_if(list, [&](const SavedImage& image) { return ids.contains(image.imageInternalId); });
  for (const QString& id : ids) {
    SavedImage image;
    image.imageInternalId = id;
    Log::Warning(QStringLiteral("The deletion of saved artwork %1 was interrupted; it is finished now").arg(id));
    // The caller writes the index without them; the marker goes last.
    for (const QString& path : image.AllFilePaths()) QFile::remove(path);
    QFile::remove(image.GetDeletionMarkerPath());
  }
  return list.size() != before;
}

bool VornImagesManager::DeleteSavedImage(const QString& imageInternalId) {
  auto& list = savedImages.savedImagesList;
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const SavedImage& image) { return image.imageInternalId == imageInternalId; });
  if (found == list.end() || !writer) return false;
  const SavedImage image = *found;
  list.erase(found);
  ArtworkWriter::Job job;
  job.artworkId = imageInternalId;
  job.indexPath = jsonPath;
  job.index = savedImages;
  job.removals = image.AllFilePaths();
  job.deletionMarker = image.GetDeletionMarkerPath();
  writer->Enqueue(std::move(job));
  Log::Info(QStringLiteral("Saved artwork %1 deleted").arg(imageInternalId));
  return true;
}

void VornImagesManager::WriteIndex(std::vector<ArtworkWriter::File> files, const QString& artworkId, bool newArtwork) {
  ArtworkWriter::Job job;
  job.files = std::move(files);
  job.artworkId = artworkId;
  job.newArtwork = newArtwork;
  job.indexPath = jsonPath;
  job.index = savedImages;
  writer->Enqueue(std::move(job));
}

QString VornImagesManager::SaveThisImageAndReturnName(const engine::Texture& coloredTexture,
                                                      const engine::Texture& regionTexture,
                                                      const engine::Texture& outline,
                                                      const engine::Texture& iconTex, const QString& imageName,
                                                      const QString& uniqueName) {
  const QImage icon = iconTex.Image();
  const QImage colours = coloredTexture.Image();
  return SaveThisImageAndReturnName([colours] { return colours; }, regionTexture, outline, [icon] { return icon; },
                                    imageName, uniqueName);
}

QString VornImagesManager::SaveThisImageAndReturnName(ImageSource coloredTexture,
                                                      const engine::Texture& regionTexture,
                                                      const engine::Texture& outline, ImageSource icon,
                                                      const QString& imageName, const QString& uniqueName) {
  if (!writer) {
    Log::Error(QStringLiteral("The artwork store saved nothing: it has not started"));
    return uniqueName;
  }
  auto& list = savedImages.savedImagesList;
  const QString now = SavedImage::MakeTimeStamp(clock());
  const auto existing = std::find_if(list.begin(), list.end(),
                                     [&](const SavedImage& image) { return image.imageInternalId == uniqueName; });
  if (existing != list.end()) {
    existing->timeStamp = now;
    // The line art and region map are written again only where they have gone missing (or a
    // first save could not write them), so that the artwork is whole after this save.
    using When = ArtworkWriter::File::When;
    WriteIndex({{existing->GetMainImagePath(), {}, std::move(coloredTexture), {}, When::Always, {}},
                {existing->GetIconImagePath(), {}, std::move(icon), {}, When::Always, {}},
                PictureFile(existing->GetMainOutlinePath(), outline, When::IfMissing),
                PictureFile(existing->GetRegionImagePath(), regionTexture, When::IfMissing),
                {existing->GetRecordPath(), {}, {}, engine::JsonWriter::Write(*existing), When::Always, {}}},
               uniqueName, false);
    return uniqueName;
  }

  const ArtworkSelection selection = CurrentSelection();
  SavedImage image;
  int n = 0;
  if (uniqueName.contains(QLatin1Char('_'))) {
    const QString prefix = Prefix(uniqueName);
    n = int(std::count_if(list.begin(), list.end(),
                          [&](const SavedImage& record) { return Prefix(record.imageInternalId) == prefix; }));
  }
  // The count alone repeats an id once records are missing (an index rebuilt from the files
  // that were complete); a taken id would overwrite another artwork's files.
  auto taken = [&](const QString& id) {
    return std::any_of(list.begin(), list.end(), [&](const SavedImage& record) { return record.imageInternalId == id; });
  };
  while (taken(uniqueName + QLatin1Char('_') + QString::number(n))) ++n;
  image.imageInternalId = uniqueName + QLatin1Char('_') + QString::number(n);
  image.imageName = imageName;
  if (selection.normalPicture) image.imageCategoryId = QString::number(selection.normalPicture->categoryId);
  const bool challenge = selection.mode == ArtworkSelection::Mode::Challenge;
  if (challenge)
    image.imageServerId = selection.challengePictureId;
  else if (selection.normalPicture)
    image.imageServerId = QString::number(selection.normalPicture->id);
  image.normalImageModel = selection.normalPicture.value_or(SavedPictureModel{});
  image.isChallengeImage = challenge;
  image.imageChallengeId = selection.challengeId;
  image.timeStamp = now;

  // An earlier artwork of the same picture most likely holds the same line art and region map.
  const auto earlier = std::find_if(list.rbegin(), list.rend(),
                                    [&](const SavedImage& record) { return record.imageName == imageName; });
  const QString earlierOutline = earlier != list.rend() ? earlier->GetMainOutlinePath() : QString();
  const QString earlierRegion = earlier != list.rend() ? earlier->GetRegionImagePath() : QString();
  list.push_back(image);
  using When = ArtworkWriter::File::When;
  WriteIndex({{image.GetMainImagePath(), {}, std::move(coloredTexture), {}, When::Always, {}},
              {image.GetIconImagePath(), {}, std::move(icon), {}, When::Always, {}},
              PictureFile(image.GetMainOutlinePath(), outline, When::Always, earlierOutline),
              PictureFile(image.GetRegionImagePath(), regionTexture, When::Always, earlierRegion),
              {image.GetRecordPath(), {}, {}, engine::JsonWriter::Write(image), When::Always, {}}},
             image.imageInternalId, true);
  return image.imageInternalId;
}

std::vector<SavedImage>& VornImagesManager::GetAllSavedImages() {
  auto& list = savedImages.savedImagesList;
  std::stable_sort(list.begin(), list.end(),
                   [](const SavedImage& a, const SavedImage& b) { return a.returnTimeStamp() > b.returnTimeStamp(); });
  return list;
}

const SavedImage* VornImagesManager::GetSavedImageForIndex(int index) const {
  const auto& list = savedImages.savedImagesList;
  if (index < 0 || index >= int(list.size())) return nullptr;
  return &list[size_t(index)];
}

const SavedImage* VornImagesManager::GetExistingMainImageForLibrary(const QString& serverId) const {
  const SavedImage* best = nullptr;
  QDateTime bestStamp;
  for (const SavedImage& image : savedImages.savedImagesList) {
    if (image.imageServerId != serverId) continue;
    const QDateTime stamp = image.returnTimeStamp();
    if (!best || stamp > bestStamp) {
      best = &image;
      bestStamp = stamp;
    }
  }
  return best;
}

void VornImagesManager::GetImageModelWithScratchID(const QString& scratchID, PictureCallback returnFunc) {
  // The caller of the pending request hears "none" from its answer handler, run by the abort.
  if (request) request->Abort();
  if (!IsPictureId(scratchID)) {
    Log::Error(QStringLiteral("The picture record was not requested: \"%1\" is not a picture id").arg(scratchID));
    if (auto* ui = VornUIUtilites::Instance())
      ui->ShowDialogue(false, {}, QStringLiteral("Picture not found."), QStringLiteral("OK"), {}, nullptr);
    if (returnFunc) returnFunc(std::nullopt);
    return;
  }
  const QString url =
      AppSettings::Current().Resolve(QStringLiteral("/api/resources/image/big/%1/").arg(scratchID));
  auto* pending = new engine::WebRequest(engine::WebRequest::Method::Get, QUrl(url), this);
  pending->SetCache(engine::WebRequest::Cache::Off);
  request = pending;
  pending->OnAnswer(this, [this, returnFunc = std::move(returnFunc)](engine::WebRequest& answer) {
    if (request == &answer) request = nullptr;
    answer.deleteLater();
    std::optional<CategoriesIdResponse::Image> picture;
    if (answer.Error() != engine::WebRequest::ErrorKind::Aborted) {
      QString error;
      if (FailureReport::Succeeded(answer)) {
        picture = engine::JsonReader::Read<CategoriesIdResponse::Image>(answer.Body(), &error);
        // An answer without a picture id names no picture the caller could open.
        if (picture && picture->id <= 0) {
          picture.reset();
          error = QStringLiteral("no picture id in the answer");
        }
        if (!picture)
          Log::Error(QStringLiteral("The picture record from %1 cannot be read: %2").arg(answer.Url().toString(), error));
      }
      if (!picture) FailureReport::Show(answer);
    }
    if (returnFunc) returnFunc(std::move(picture));
  });
  pending->Send();
}

}  // namespace app
