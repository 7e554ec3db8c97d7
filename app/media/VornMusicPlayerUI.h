#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

class VornMusicCellUI;

// The music bar ("MusicBar"): one row per track of a fresh track list each time it is shown; at
// most one row shows its stop button.
class VornMusicPlayerUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* scrollRect MEMBER scrollRect)
  Q_PROPERTY(QQmlComponent* cellTemplate MEMBER cellTemplate)
  Q_PROPERTY(int rowCount READ RowCount NOTIFY rowsChanged)
  Q_PROPERTY(bool loading READ IsLoading NOTIFY rowsChanged)

 public:
  explicit VornMusicPlayerUI(QObject* parent = nullptr);
  ~VornMusicPlayerUI() override;

  // The last music bar made.
  static VornMusicPlayerUI* instance() { return current; }

  Q_INVOKABLE void MakeAndShowMusic();
  void SwitchToggleToMusic(int trackId);

  QList<VornMusicCellUI*> AllMusicCells() const;
  int RowCount() const { return int(allMusicCells.size()); }
  // The track list is on its way.
  bool IsLoading() const { return loading; }

 signals:
  void rowsChanged();

 private:
  void BuildRows();

  QPointer<QQuickItem> scrollRect;
  QPointer<QQmlComponent> cellTemplate;
  QList<QPointer<VornMusicCellUI>> allMusicCells;
  QList<QPointer<QQuickItem>> rows;
  bool loading = false;

  static inline VornMusicPlayerUI* current = nullptr;
};

}  // namespace app
