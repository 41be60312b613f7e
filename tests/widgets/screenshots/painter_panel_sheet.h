// The painter panel on its pages (main, fixtures, groups, devices, scenes) over an engine of its
// own; with models, the fixtures page lists a few fixture models, else it shows the empty text.
#pragma once

class QWidget;

QWidget* createPainterPanelSheet(bool withModels);
