// Installs the runners of the device and discovery helpers that the property models and the
// patch view open by kind (ModelHelperRunners); the program's composition calls it once.
#pragma once

void registerDeviceHelperRunners();
void removeDeviceHelperRunners();
