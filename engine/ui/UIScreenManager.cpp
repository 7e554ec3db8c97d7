#include "engine/ui/UIScreenManager.h"

#include <QQmlEngine>

#include "engine/core/Log.h"
#include "engine/ui/ButtonRef.h"

namespace engine::ui {
namespace {
UIScreenManager* instance = nullptr;
}

UIScreenManager::UIScreenManager(QObject* parent) : QObject(parent) {
  instance = this;
}

UIScreenManager::~UIScreenManager() {
  if (instance == this) instance = nullptr;
}

UIScreenManager* UIScreenManager::Instance() {
  return instance;
}

UIScreenManager* UIScreenManager::create(QQmlEngine* engine, QJSEngine*) {
  UIScreenManager* manager = instance ? instance : new UIScreenManager(engine);
  QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
  return manager;
}

QString UIScreenManager::Key(const QString& name, const QString& category) {
  return category + QChar(0x1f) + name;
}

void UIScreenManager::Register(ScreenElement* element) {
  if (!element) return;
  auto& list = elements[Key(element->ElementName(), element->Category())];
  list.removeAll(QPointer<ScreenElement>(element));
  list.append(element);
}

void UIScreenManager::ReportFinished(ScreenElement* element, bool shown) {
  if (shown)
    emit elementShown(element->ElementName(), element->Category());
  else
    emit elementHidden(element->ElementName(), element->Category());
}

void UIScreenManager::Unregister(ScreenElement* element) {
  if (element) Unregister(element, element->ElementName(), element->Category());
}

void UIScreenManager::Unregister(ScreenElement* element, const QString& name, const QString& category) {
  auto it = elements.find(Key(name, category));
  if (it == elements.end()) return;
  it->removeIf([element](const QPointer<ScreenElement>& e) { return !e || e == element; });
  if (it->isEmpty()) elements.erase(it);
}

ScreenElement* UIScreenManager::Find(const QString& name, const QString& category) const {
  auto it = elements.constFind(Key(name, category));
  if (it == elements.constEnd()) return nullptr;
  for (auto e = it->crbegin(); e != it->crend(); ++e)
    if (*e) return e->data();
  return nullptr;
}

QList<ScreenElement*> UIScreenManager::Elements(const QString& category) const {
  QList<ScreenElement*> found;
  for (const auto& list : elements)
    for (const QPointer<ScreenElement>& e : list)
      if (e && e->Category() == category && Find(e->ElementName(), category) == e) found.append(e);
  return found;
}

bool UIScreenManager::Show(const QString& name, const QString& category, Animation animation) {
  ScreenElement* element = Find(name, category);
  if (!element) {
    Log::Warning(QStringLiteral("no screen element \"%1\" in category \"%2\" to show").arg(name, category));
    return false;
  }
  element->Show(animation);
  return true;
}

bool UIScreenManager::Hide(const QString& name, const QString& category, Animation animation) {
  ScreenElement* element = Find(name, category);
  if (!element) {
    Log::Warning(QStringLiteral("no screen element \"%1\" in category \"%2\" to hide").arg(name, category));
    return false;
  }
  element->Hide(animation);
  return true;
}

void UIScreenManager::HideCategory(const QString& category, Animation animation) {
  for (ScreenElement* e : Elements(category)) e->Hide(animation);
}

bool UIScreenManager::IsShown(const QString& name, const QString& category) const {
  ScreenElement* element = Find(name, category);
  return element && element->IsShown();
}

bool UIScreenManager::PerformClick(QObject* button) {
  return ButtonRef(button).Click();
}

}  // namespace engine::ui
