import QtQuick
Item { NoSuchType {} }
