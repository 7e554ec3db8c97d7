/*
 * Keeps a registry of screen elements, each (name, category) pair mapping to a list of weak
 * pointers with the newest last. Find returns the newest live entry, and showing, hiding and state
 * queries by name go through it. Elements report back through ReportFinished, which turns the
 * report into a signal. A file-level pointer holds the current manager and is shared by C++
 * callers and the QML factory.
 */
#include "engine/ui/UIScreenManager.h"

#include <QQmlEngine>
#include <algorithm>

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
  // A newer manager may have taken over the pointer; destroying the older one must not clear it.
  if (instance == this) instance = nullptr;
}

UIScreenManager* UIScreenManager::Instance() {
  return instance;
}

UIScreenManager* UIScreenManager::create(QQmlEngine* engine, QJSEngine*) {
  UIScreenManager* manager = instance ? instance : new UIScreenManager(engine);
  // Without explicit C++ ownership the QML engine would take the singleton as its own and delete
  // it, even one the app had made.
  QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
  return manager;
}

// The separator keeps pairs apart: category "a" with name "bc" and category "ab" with name "c"
// would otherwise both give "abc".
QString UIScreenManager::Key(const QString& name, const QString& category) {
  return category + QChar(0x1f) + name;
}

void UIScreenManager::Register(ScreenElement* element) {
  if (!element) return;
  auto& list = elements[Key(element->ElementName(), element->Category())];
  // Registering again moves the element to the end, making it the newest, and leaves no duplicate.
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

// The names must be those the element was registered under: after a rename its current names lead
// to another key and the old entry would stay.
void UIScreenManager::Unregister(ScreenElement* element, const QString& name, const QString& category) {
  auto it = elements.find(Key(name, category));
  if (it == elements.end()) return;
  it->removeIf([element](const QPointer<ScreenElement>& e) { return !e || e == element; });
  if (it->isEmpty()) elements.erase(it);
}

ScreenElement* UIScreenManager::Find(const QString& name, const QString& category) const {
  auto it = elements.constFind(Key(name, category));
  if (it == elements.constEnd()) return nullptr;
  // Walks from the newest back, so when a replacement is destroyed the older element answers
  // again, even before the dead entry is removed.
  for (auto e = it->crbegin(); e != it->crend(); ++e)
    if (*e) return e->data();
  return nullptr;
}

// The comparison with Find leaves out an older element that a newer one under the same names has
// replaced.
QList<ScreenElement*> UIScreenManager::Elements(const QString& category) const {
  QList<ScreenElement*> found;
  for (const auto& list : elements)
    for (const QPointer<ScreenElement>& e : list)
      if (e && e->Category() == category && Find(e->ElementName(), category) == e) found.append(e);
  return found;
}

QList<ScreenElement*> UIScreenManager::AllElements() const {
  QList<ScreenElement*> all;
  for (const auto& list : elements)
    for (auto e = list.crbegin(); e != list.crend(); ++e)
      if (*e) {
        all.append(e->data());
        break;
      }
  return all;
}

// The whole path is first tried as a bare name, which counts only if exactly one element has it.
// Otherwise it is split at the first slash: "Menu/Shop/Buy" means name "Shop/Buy" in category
// "Menu". A shared name without a slash finds nothing.
ScreenElement* UIScreenManager::FindByPath(const QString& path) const {
  ScreenElement* found = nullptr;
  int named = 0;
  for (ScreenElement* e : AllElements())
    if (e->ElementName() == path) {
      found = e;
      ++named;
    }
  if (named == 1) return found;
  const qsizetype slash = path.indexOf(QLatin1Char('/'));
  return slash < 0 ? nullptr : Find(path.mid(slash + 1), path.left(slash));
}

QStringList UIScreenManager::Paths() const {
  const QList<ScreenElement*> all = AllElements();
  QStringList paths;
  for (ScreenElement* e : all) {
    const auto sameName = [e](ScreenElement* other) { return other->ElementName() == e->ElementName(); };
    // The count includes the element itself, so 1 means unique. Two elements named "Settings" in
    // "Game" and "Menu" are listed as "Game/Settings" and "Menu/Settings".
    const bool unique = std::count_if(all.cbegin(), all.cend(), sameName) == 1;
    paths.append(unique ? e->ElementName() : e->Category() + QLatin1Char('/') + e->ElementName());
  }
  paths.sort();
  return paths;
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
