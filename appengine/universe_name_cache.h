// The full and the short name of every universe of the open project (Local DMX 1 / DMX 1, Hall
// Port 1 / Port 1, sACN 5 / 5), computed when first asked for and kept per universe id until
// something they depend on changes; universeNameChanged tells the views. The application engine
// feeds it from activation, deactivation and its change dispatch. Main thread only.
#pragma once

#include "archive/array_change_signal.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>

class Controller;

class UniverseNameCache : public QObject
{
    Q_OBJECT
public:
    explicit UniverseNameCache(QObject* parent = nullptr);

    // Empty for an id the cache does not hold.
    QString fullName(Archive::ObjectId universeId);
    QString shortName(Archive::ObjectId universeId);

    void activateProject();
    void deactivateProject();
    // Created universes get an entry, removed ones lose it; a universe whose address or
    // controller changed is invalidated.
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& change);
    // A change of controller 0's DMX mirroring renames its DMX universes.
    void onControllerChanged(const Controller& before, const Controller& after);
    // Created or removed devices switch the "Local" prefixes; a renamed or renumbered device
    // renames the universes of its ports.
    void onRemoteDevicesChanged(const Archive::ArrayChangeSignal& change);
    // A renamed or renumbered KiNET power supply or DALI interface renames its universes.
    void onDeviceArrayChanged(const Archive::ArrayChangeSignal& change);
    void invalidateAll();
    void invalidate(Archive::ObjectId universeId);
    void updateRemoteDeviceFlags();

    bool hasRemoteDali() const { return m_hasRemoteDali; }
    bool hasRemoteDmx() const { return m_hasRemoteDmx; }

signals:
    void universeNameChanged(Archive::ObjectId universeId);

private:
    struct Names
    {
        QString fullName;
        QString shortName;
    };

    const Names* namesOf(Archive::ObjectId universeId);
    Names computeNames(Archive::ObjectId universeId) const;
    void invalidateControllerZeroUniverse(std::uint16_t kind, std::uint32_t number);

    std::map<Archive::ObjectId, Names> m_names;
    bool m_hasRemoteDali = false;
    bool m_hasRemoteDmx = false;
};
