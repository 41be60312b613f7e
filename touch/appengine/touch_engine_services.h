// The touch runtime's members of the application engine: the theme library (member 7) and the
// theme list over it (member 8). The application registers them before it creates the engine.
#pragma once

class ThemeLibraryModel;
class TovikAppEngine;

namespace Touch {
class ThemeLibrary;
}

// betaThemesAllowed is asked when the engine builds the library (the application's developer
// mode).
void registerTouchEngineServices(bool (*betaThemesAllowed)());

// Null while the members are empty.
const Touch::ThemeLibrary* engineThemeLibrary(const TovikAppEngine& engine);
ThemeLibraryModel* engineThemeLibraryModel(const TovikAppEngine& engine);
