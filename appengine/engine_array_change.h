// One array change signal as the engine hands it to its services: the unsplit signal and, for
// the kinds the engine splits, the typed view built once for every receiver of that signal.
#pragma once

#include "archive/array_change.h"
#include "archive/array_change_signal.h"

#include <typeinfo>

class EngineArrayChange
{
public:
    explicit EngineArrayChange(const Archive::ArrayChangeSignal& signal) : m_signal(signal) {}
    template <class T>
    EngineArrayChange(const Archive::ArrayChangeSignal& signal,
                      const Archive::ArrayChange<T>& record)
        : m_signal(signal), m_record(&record), m_type(&typeid(T))
    {
    }

    const Archive::ArrayChangeSignal& signal() const { return m_signal; }

    // The typed view when the engine split the signal by class T; null otherwise.
    template <class T> const Archive::ArrayChange<T>* record() const
    {
        if (!m_type || *m_type != typeid(T))
            return nullptr;
        return static_cast<const Archive::ArrayChange<T>*>(m_record);
    }

private:
    const Archive::ArrayChangeSignal& m_signal;
    const void* m_record = nullptr;
    const std::type_info* m_type = nullptr;
};
