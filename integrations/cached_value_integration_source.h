// A source that keeps the last value its owner reported (a scene or tag id, or a flag) and
// reports a change once per new value. The owning engine part calls setValue; the subclass
// describes a value and turns it into an interaction value.
#pragma once

#include "integrations/integration_source.h"

template <class T> class CachedValueIntegrationSource : public IntegrationSource
{
public:
    using IntegrationSource::IntegrationSource;

    bool hasChanged() const override { return m_changed; }
    IntegrationValue takeValue(QStringList& log) override
    {
        m_changed = false;
        const T value = m_valid ? m_value : T();
        describe(value, log);
        return makeValue(value);
    }

    std::optional<IntegrationValue> heldValue(QStringList& log) override
    {
        if (!m_valid)
            return std::nullopt;
        describe(m_value, log);
        return makeValue(m_value);
    }

    virtual void describe(T value, QStringList& log) = 0;
    virtual IntegrationValue makeValue(T value) = 0;

    // Nothing when the cache holds the value already.
    void setValue(T value)
    {
        if (m_valid && m_value == value)
            return;
        m_value = value;
        m_valid = true;
        m_changed = true;
    }

    // A value the sinks have already had (from a source this one replaces): held for a later
    // delivery again, reported as no change.
    void holdValue(T value)
    {
        m_value = value;
        m_valid = true;
    }

private:
    T m_value = T();
    bool m_valid = false;
    bool m_changed = false;
};
