// The touch station configuration's widgets, each alone over a small project of the running
// application (two spaces with a group each, two tag sets, one touch station on the Standard
// theme): the project page cards, the space tree, the preview carousel, the skins, the tag
// skins, the tag sets, the default page, the fixture page editor, the access code and a Welcome
// zone (touch-config-*.png).
#pragma once

class QString;
class TovikApp;

bool writeTouchConfigWidgetImages(TovikApp& app, const QString& folder);
