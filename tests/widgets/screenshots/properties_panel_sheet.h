// The properties panel twice, over an engine of its own without a project: once with nothing
// selected and once showing the page of the scene being edited.
#pragma once

class QWidget;

QWidget* createPropertiesPanelSheet();
