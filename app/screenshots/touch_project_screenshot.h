// A touch station's loaded project as a theme's QML reads it: the spaces page's name, the
// station's time format and one of the project's images served by uuid (touch-project.png).
#pragma once

class QString;

bool writeTouchProjectImage(const QString& folder);
