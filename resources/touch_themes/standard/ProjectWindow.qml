import QtQuick 2.12

// The station's window: the theme's pages fill it.
Item {
    id: projectWindow
    anchors.fill: parent
}
