// A value mirrored from the controller that the touch interface may change locally: for one
// second after a local change the controller's reports only update the remote side; then, if
// the last report still differs, the shown value falls back to it. Every change of the shown
// value is bracketed by aboutToChangeValue() and valueChanged(). Main thread only.
#pragma once

#include "touch/base/value_change_emitter.h"

#include <QTimer>

template <class T> class RemoteValue : public ValueChangeEmitter
{
public:
    static constexpr int holdOffMilliseconds = 1000;

    explicit RemoteValue(T initial, QObject* parent = nullptr)
        : ValueChangeEmitter(parent), m_value(initial), m_remote(initial)
    {
        m_holdOff.setInterval(holdOffMilliseconds);
        m_holdOff.setSingleShot(true);
        QObject::connect(&m_holdOff, &QTimer::timeout, this, [this] {
            if (differs(m_remote, m_value))
                change(m_remote);
        });
    }

    const T& value() const { return m_value; }
    const T& remoteValue() const { return m_remote; }
    bool isHoldingOff() const { return m_holdOff.isActive(); }
    const QTimer& holdOffTimer() const { return m_holdOff; }

    // The local change: shown at once, reports held off for a second. An equal value changes
    // nothing and does not restart the hold-off.
    void setValue(const T& value)
    {
        if (!differs(value, m_value))
            return;
        change(value);
        m_holdOff.start();
    }
    // The controller's report.
    void setRemoteValue(const T& value)
    {
        m_remote = value;
        if (!m_holdOff.isActive() && differs(value, m_value))
            change(value);
    }

private:
    // NaN never equals itself, so it always differs.
    static bool differs(const T& a, const T& b) { return !(a == b); }
    void change(const T& value)
    {
        emit aboutToChangeValue();
        m_value = value;
        emit valueChanged();
    }

    T m_value;
    T m_remote;
    QTimer m_holdOff;
};
