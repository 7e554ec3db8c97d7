#pragma once

#include <QString>

namespace engine {

// The persistent data folder that holds everything the app keeps between runs. It is the folder
// given with --data-dir (set through SetOverride), else $PLUMVALE_DATA_DIR, else the platform's
// app-data folder; it is created when first asked for.
class DataFolder {
 public:
  // An empty path removes the override. Set it before anything opens files in the folder.
  static void SetOverride(const QString& path);
  static QString Path();
  // `name` inside the data folder; `name` may hold sub-folders ("VornSaves/12").
  static QString FilePath(const QString& name);
};

}  // namespace engine
