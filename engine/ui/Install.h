#pragma once

#include <QUrl>

class QQmlEngine;

namespace engine::ui {

// Makes an engine ready for our QML modules, once after making it: lets it find the modules'
// qmldir files in the program's resources (Plumvale.Engine.Ui, Plumvale.Core, ...: each is
// registered by linking its library) and makes sure the theme's fonts are loaded.
void Install(QQmlEngine& engine);
// The widget gallery screen, a root item to load like a scene.
QUrl GalleryUrl();

}  // namespace engine::ui
