// The "Tag Scenes" helper with two scenes selected, one tag carried by only one of them and
// another tag under the mouse (scene-tagging.png), and the Control tab's tag simulation
// (control-tag-simulation.png). Run after the tag tree image, whose tag sets they show.
#pragma once

class QString;
class TovikApp;

bool writeSceneTaggingImages(TovikApp& app, const QString& folder);
