#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/PagedList.h"

namespace app {

// The entries of the selected running challenge to rate, most trending first.
class VornVotingScreenImagesUI : public app::PagedList {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ Title NOTIFY titleChanged)

 public:
  explicit VornVotingScreenImagesUI(QObject* parent = nullptr) : PagedList(10, parent) {}

  // The list shows.
  Q_INVOKABLE void MakeAndShowImages();
  QString Title() const { return title; }

 signals:
  void titleChanged();

 protected:
  void Ask(Page page, VornChallengesManager::ReturnFunc done) override;

 private:
  QString title;
  int challengeId = 0;
};

}  // namespace app
