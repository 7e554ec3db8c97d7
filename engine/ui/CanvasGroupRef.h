#pragma once

#include "engine/ui/ItemRef.h"

namespace engine::ui {

// A whole group of items faded and made (non-)interactive together: any item, its opacity and
// whether it and its children take input.
class CanvasGroupRef : public ItemRef {
 public:
  CanvasGroupRef() = default;
  explicit CanvasGroupRef(QObject* item);

  double Alpha() const;
  void SetAlpha(double alpha) const;
  bool IsInteractable() const;
  void SetInteractable(bool interactable) const;
};

}  // namespace engine::ui
