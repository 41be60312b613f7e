// The theme context of one interface version: owns the version's context data and the
// QQmlContext that publishes it. The QQmlContext goes first, so no binding outlives an object.
#pragma once

#include "touch/context/theme_context_data.h"

#include <QQmlContext>

#include <memory>

namespace Touch {

template <typename Data> class ThemeContext : public ThemeContextData
{
public:
    ThemeContext(std::unique_ptr<QQmlContext> context, std::unique_ptr<Data> data)
        : m_data(std::move(data)), m_context(std::move(context))
    {
    }
    ~ThemeContext() override
    {
        m_context.reset();
        m_data.reset();
    }

    QQmlContext* context() const override { return m_context.get(); }
    Data* data() const { return m_data.get(); }

private:
    std::unique_ptr<Data> m_data;
    std::unique_ptr<QQmlContext> m_context;
};

} // namespace Touch
