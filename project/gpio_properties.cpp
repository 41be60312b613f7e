#include "project/gpio_properties.h"

GpioProperties::~GpioProperties() = default;
