// A sheet of the application's small styled widgets: the switch off and on, pill segments, the
// tab widget, the object view with and without rows, a progress bar, a read-only combo box, a
// vertical label on a tile.
#pragma once

class QWidget;

QWidget* createStyledWidgetSheet();
