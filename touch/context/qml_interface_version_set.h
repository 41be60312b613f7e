// The QML interface versions a runtime supports: at most one per major, the highest minor
// inserted. A version is supported when its major is held with at least its minor.
#pragma once

#include "touch/context/qml_interface_version.h"

#include <map>

class QmlInterfaceVersionSet
{
public:
    // False for an invalid version or one no higher than the minor already held.
    bool insert(const QmlInterfaceVersion& version);
    bool isEmpty() const { return m_minors.empty(); }
    bool supports(const QmlInterfaceVersion& version) const;
    int size() const { return int(m_minors.size()); }

private:
    std::map<std::uint16_t, std::uint16_t> m_minors; // major -> highest minor
};

// Inserts 1.0 and 1.1; true when the set is then non-empty.
bool registerSupportedInterfaceVersions(QmlInterfaceVersionSet& set);
