#pragma once

#include "engine/ui/ItemRef.h"

namespace engine::ui {

// An item's wishes towards the layout it sits in (Qt Quick Layouts' attached `Layout.*`
// properties): preferred and minimum sizes; Rebuild lays out its layout now instead of next frame.
class LayoutElementRef : public ItemRef {
 public:
  LayoutElementRef() = default;
  explicit LayoutElementRef(QObject* item);

  void SetPreferredWidth(double width) const;
  void SetPreferredHeight(double height) const;
  void SetMinimumWidth(double width) const;
  void SetMinimumHeight(double height) const;
  double PreferredWidth() const;
  double PreferredHeight() const;
  double MinimumWidth() const;
  double MinimumHeight() const;
  void Rebuild() const;

 private:
  bool SetLayout(const char* name, double value) const;
  double GetLayout(const char* name) const;
};

}  // namespace engine::ui
