// What the program sets up before it installs its services and makes its application object:
// the translations' resources, the Qt Quick style "Fusion" and high-DPI scaling. `main` calls it
// first; the end-to-end tests start the program the same way.
#pragma once

void prepareProgramStart();
