#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/ui/Install.h"
#include "engine/ui/UIScreenManager.h"

// A manual frame loop, a screen manager, an engine with the UI layer installed and an offscreen
// window to put QML into.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::ui::Install(qml);
    window.resize(540, 960);
    window.show();
  }
  ~UiFixture() override {
    delete root;
  }

  // Loads `body` (QML after the imports) into the window.
  QQuickItem* Load(const QByteArray& body) {
    QQmlComponent component(&qml);
    component.setData(
        "import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Layouts\nimport Plumvale.Engine.Ui\n" +
            body,
        QUrl("qrc:/test/Inline.qml"));
    QObject* made = component.create();
    EXPECT_NE(made, nullptr) << component.errorString().toStdString();
    root = qobject_cast<QQuickItem*>(made);
    if (root) root->setParentItem(window.contentItem());
    return root;
  }

  template <class T = QObject>
  T* Find(const char* name) const {
    return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }

  engine::FrameLoop loop;
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  QQuickWindow window;
  QQuickItem* root = nullptr;
};
