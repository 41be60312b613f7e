#include "model/interface/themed_interface_object.h"

void ThemedInterfaceObject::applyTheme(const InterfaceTheme&, const InterfaceTheme*) {}
