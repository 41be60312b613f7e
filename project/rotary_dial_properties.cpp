#include "project/rotary_dial_properties.h"

RotaryDialProperties::~RotaryDialProperties() = default;
