// A touch station's spaces, each with its groups and scenes, as a theme's QML lists them over the
// station's object lists and filters (touch-lists.png).
#pragma once

class QString;

bool writeTouchListsImage(const QString& folder);
