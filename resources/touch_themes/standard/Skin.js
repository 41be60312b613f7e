.pragma library

// The colours of the theme's two skins: 0 "Dark" (also the look without a skin) and 1 "Light".
var dark = {
    background: "#1b1f24", panel: "#262b32", control: "#343a43", controlActive: "#3d8fe0",
    text: "#f0f3f6", dimText: "#9aa4b0", accent: "#f0a040", gridLine: "#434a54"
}
var light = {
    background: "#eef1f4", panel: "#ffffff", control: "#dde3ea", controlActive: "#2f7fd0",
    text: "#1d232b", dimText: "#5d6875", accent: "#d07a1e", gridLine: "#c4ccd5"
}
