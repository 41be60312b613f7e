// The version-1 test theme run through the station's theme context: page titles, tag sets, the
// month calendar and the hour grid (touch-theme-context.png).
#pragma once

class QString;

bool writeTouchThemeContextImage(const QString& folder);
