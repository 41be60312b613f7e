import QtQuick 2.12

// The colours of the theme's two skins: 0 "Dark" (also the look without a skin) and 1 "Light".
QtObject {
    property int skinId: 0
    readonly property bool light: skinId === 1

    readonly property color background: light ? "#eef1f4" : "#1b1f24"
    readonly property color panel: light ? "#ffffff" : "#262b32"
    readonly property color control: light ? "#dde3ea" : "#343a43"
    readonly property color controlActive: light ? "#2f7fd0" : "#3d8fe0"
    readonly property color text: light ? "#1d232b" : "#f0f3f6"
    readonly property color dimText: light ? "#5d6875" : "#9aa4b0"
    readonly property color accent: light ? "#d07a1e" : "#f0a040"
    readonly property color gridLine: light ? "#c4ccd5" : "#434a54"
}
