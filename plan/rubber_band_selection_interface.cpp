#include "plan/rubber_band_selection_interface.h"

RubberBandSelectionInterface::~RubberBandSelectionInterface() = default;
