#include "touch/context/create_theme_context.h"

#include "touch/context/theme_context.h"
#include "touch/context/theme_context_inputs.h"
#include "touch/context/v1_context_data.h"

#include <QQmlContext>

std::unique_ptr<Touch::ThemeContextData> createThemeContext(const Touch::ThemeContextInputs& inputs,
                                                            const QmlInterfaceVersion& version)
{
    if (version.major != 1 || !inputs.rootContext || !inputs.coordinator)
        return {};
    // Everything is held by owners from the start, so a throwing wrapper leaves nothing behind.
    auto context = std::make_unique<QQmlContext>(inputs.rootContext);
    auto data = std::make_unique<Touch::V1::ContextData>(inputs);
    data->publish(context.get());
    return std::make_unique<Touch::ThemeContext<Touch::V1::ContextData>>(std::move(context),
                                                                         std::move(data));
}
