/*
 * Reads and writes a text field's QML properties by name through the base class, so a dead or
 * refused item reads as empty text, not interactable and Standard, and writes to it do nothing.
 * The change handlers take no text from the signal itself; they fetch it when the signal arrives.
 */
#include "engine/ui/InputFieldRef.h"

namespace engine::ui {
namespace {
// TextInput.echoMode values.
constexpr int EchoNormal = 0;
constexpr int EchoPassword = 2;
}  // namespace

InputFieldRef::InputFieldRef(QObject* item) : ItemRef(item, "InputFieldRef", {"text", "placeholderText", "echoMode"}) {}

QString InputFieldRef::Text() const {
  return Get("text").toString();
}

void InputFieldRef::SetText(const QString& text) const {
  Set("text", text);
}

QString InputFieldRef::Placeholder() const {
  return Get("placeholderText").toString();
}

void InputFieldRef::SetPlaceholder(const QString& text) const {
  Set("placeholderText", text);
}

ContentType InputFieldRef::GetContentType() const {
  // Echo modes other than 2 all read as Standard, so 1 or 3 set in QML is not told apart from 0.
  return Get("echoMode").toInt() == EchoPassword ? ContentType::Password : ContentType::Standard;
}

void InputFieldRef::SetContentType(ContentType type) const {
  Set("echoMode", type == ContentType::Password ? EchoPassword : EchoNormal);
}

bool InputFieldRef::IsInteractable() const {
  return Get("enabled").toBool();
}

void InputFieldRef::SetInteractable(bool interactable) const {
  Set("enabled", interactable);
}

void InputFieldRef::OnValueChanged(QObject* context, std::function<void(const QString&)> handler) const {
  // Captures a weak pointer to the item, not this, because the facade is a small value that may be
  // gone when the signal fires.
  QPointer<QObject> field(object);
  OnSignal("textChanged", context, [field, handler] {
    if (field) handler(field->property("text").toString());
  });
}

void InputFieldRef::OnEndEdit(QObject* context, std::function<void(const QString&)> handler) const {
  QPointer<QObject> field(object);
  OnSignal("editingFinished", context, [field, handler] {
    if (field) handler(field->property("text").toString());
  });
}

}  // namespace engine::ui
