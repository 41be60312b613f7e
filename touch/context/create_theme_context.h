// Builds the theme context of a QML interface version over the station's models: version 1
// publishes the thirteen wrappers; any other major gives no context.
#pragma once

#include "touch/context/qml_interface_version.h"
#include "touch/context/theme_context_data.h"

#include <memory>

namespace Touch {
struct ThemeContextInputs;
}

std::unique_ptr<Touch::ThemeContextData> createThemeContext(const Touch::ThemeContextInputs& inputs,
                                                            const QmlInterfaceVersion& version);
