#pragma once

#include "server/ServerContext.h"

#include <chrono>

namespace server {

// Removes upload files that no row names: a crash between writing an upload's files and storing
// its row leaves them behind, and so does one in the middle of writing a file (the temporary
// file). Looks only in the folders areas list in `ServerContext::uploadFolders`, and only at
// files older than `minAge`, so an upload being written at the time is never touched.
class OrphanFiles {
 public:
  // Answers how many files were removed, or -1 when a folder's names could not be read (then
  // nothing is removed from it).
  static int Remove(const ServerContext& context, std::chrono::seconds minAge);
};

}  // namespace server
