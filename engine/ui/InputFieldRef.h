#pragma once

#include <QString>
#include <functional>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

enum class ContentType { Standard, Password };

// A one-line text entry (`InputField` of Plumvale.Engine.Ui or any TextField).
class InputFieldRef : public ItemRef {
 public:
  InputFieldRef() = default;
  explicit InputFieldRef(QObject* item);

  QString Text() const;
  void SetText(const QString& text) const;
  QString Placeholder() const;
  void SetPlaceholder(const QString& text) const;
  ContentType GetContentType() const;
  void SetContentType(ContentType type) const;
  bool IsInteractable() const;
  void SetInteractable(bool interactable) const;
  void OnValueChanged(QObject* context, std::function<void(const QString&)> handler) const;
  // Editing ended: the user pressed Enter or left the field.
  void OnEndEdit(QObject* context, std::function<void(const QString&)> handler) const;
};

}  // namespace engine::ui
