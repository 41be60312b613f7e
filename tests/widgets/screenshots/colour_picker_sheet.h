// A sheet of colour pickers: the wheel with one colour and with a mixed selection, the RGB and
// CMY sliders with one colour and with a mixed selection, and the palette view.
#pragma once

class QWidget;

QWidget* createColourPickerSheet();
