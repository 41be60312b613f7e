// The project browser of the project that writePlanImages filled: browser-fixtures.png (the
// fixtures tile, the plan's fixtures as cards by space) and browser-spaces.png (the spaces tile
// with the nested spaces and their groups).
#pragma once

class QString;
class TovikApp;

bool writeBrowserImages(TovikApp& app, const QString& folder);
