#pragma once

#include <QUrl>

class QQmlEngine;

namespace engine::ui {

// Makes the UI layer ready for an engine, once at start-up: registers the QML types of
// `import Plumvale.Ui` (C++ items, the widget files, the Theme and UIScreenManager singletons),
// makes sure the theme's fonts are loaded, and adds nothing else to the engine.
void Install(QQmlEngine& engine);
// The type registration alone (idempotent); Install calls it.
void RegisterQmlTypes();
// The widget gallery screen, a root item to load like a scene.
QUrl GalleryUrl();

}  // namespace engine::ui
