// Which hosts an IO module may reach. A module reaches a host only when the program's network
// scope allows it and the user named the host (alone or in a URL, in any letter case) in a
// text property value of the module, of one of its instances or of one of its triggers,
// conditions or actions. The names are gathered per module on first use and forgotten when the
// runtime applies project changes. Runtime thread only.
#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <map>

class IoMNetworkPolicy
{
public:
    // Whether `moduleId` may reach `host`.
    bool allows(std::uint32_t moduleId, const QString& host);
    // Whether `moduleId` may join the multicast group: named like a host; a confined scope keeps
    // the membership on the loopback interface rather than refusing it.
    bool allowsGroup(std::uint32_t moduleId, const QString& group);
    // Forgets every gathered name.
    void clear();

    // The host names the module's property values name, in lower case.
    static QSet<QString> namedHosts(std::uint32_t moduleId);
    // "<prefix>Host %1 is not set in the module's properties" is logged by the callers; this is
    // the text after the prefix.
    static QString refusalText(const QString& host);

private:
    bool names(std::uint32_t moduleId, const QString& key);

    std::map<std::uint32_t, QSet<QString>> m_hosts;
};
