// One remote value of a space or group that sends local changes to its owner; reset puts the
// remote side back to the value that means "nothing reported".
#pragma once

#include "touch/base/remote_value.h"

namespace Touch {

class FixtureContainer;

template <class T> class RemoteFixtureProperty
{
public:
    RemoteFixtureProperty(FixtureContainer* container, T initial)
        : m_container(container), m_remote(initial)
    {
    }
    virtual ~RemoteFixtureProperty() = default;
    virtual void reset() = 0;

    RemoteValue<T>& level() { return m_remote; }
    const RemoteValue<T>& level() const { return m_remote; }

protected:
    FixtureContainer* m_container;
    RemoteValue<T> m_remote;
};

} // namespace Touch
