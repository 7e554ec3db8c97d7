import QtQuick
Item { objectName: "introRoot" }
