// A versioned theme context: the QQmlContext a theme's QML runs in, with the objects that
// version of the interface publishes.
#pragma once

class QQmlContext;

namespace Touch {

class ThemeContextData
{
public:
    virtual ~ThemeContextData() = default;
    virtual QQmlContext* context() const = 0;
};

} // namespace Touch
