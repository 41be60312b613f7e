#include "touch/context/qml_interface_version_set.h"

bool QmlInterfaceVersionSet::insert(const QmlInterfaceVersion& version)
{
    if (!version.isValid())
        return false;
    const auto found = m_minors.find(version.major);
    if (found != m_minors.end() && found->second >= version.minor)
        return false;
    m_minors[version.major] = version.minor;
    return true;
}

bool QmlInterfaceVersionSet::supports(const QmlInterfaceVersion& version) const
{
    const auto found = m_minors.find(version.major);
    return found != m_minors.end() && found->second >= version.minor;
}

bool registerSupportedInterfaceVersions(QmlInterfaceVersionSet& set)
{
    set.insert({1, 0});
    set.insert({1, 1});
    return !set.isEmpty();
}
