// The properties panel over the plan that writePlanImages filled: properties-space.png (the hall
// selected in the Space context), properties-fixture.png (the first fixture), properties-group.png
// (a group of the hall's fixtures), properties-scene.png (a static scene of the lobby) and
// properties-media.png (a media clip without its file, so its facts stay empty).
#pragma once

class QString;
class TovikApp;

bool writeSelectionPropertiesImages(TovikApp& app, const QString& folder);
