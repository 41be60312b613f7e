#include "zelkor_widgets/hs_picker_overlay.h"

HSPickerOverlay::HSPickerOverlay(QObject* parent) : QObject(parent) {}
