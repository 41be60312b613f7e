// The installed touch themes as a theme picker shows them: the engine's theme list with each
// theme's preview and, below it, its skins (touch-themes.png).
#pragma once

class QString;
class TovikApp;

bool writeTouchThemesImage(TovikApp& app, const QString& folder);
