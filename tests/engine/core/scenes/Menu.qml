import QtQuick
import PlumvaleTest
Item {
    objectName: "menuRoot"
    CountingManager { objectName: "manager"; label: "from menu" }
    Item { objectName: "content" }
}
