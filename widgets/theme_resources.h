// The built-in theme folders (palettes and icons) and fonts, compiled into the widgets library.
#pragma once

// Registers the theme and font bundles; safe to call any number of times.
void registerThemeResources();
