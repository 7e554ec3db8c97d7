#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/PagedList.h"

namespace app {

// The design picker: the designs of the selected challenge, one to choose and colour.
class VornPickYourDesignUI : public app::PagedList {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ Title NOTIFY titleChanged)

 public:
  explicit VornPickYourDesignUI(QObject* parent = nullptr) : PagedList(10, parent) {}

  // The picker shows.
  Q_INVOKABLE void MakeAndShowChallenges();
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
