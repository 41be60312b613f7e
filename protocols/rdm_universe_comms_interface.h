// One universe of one controller as an RDM bus, as the RDM device list and discovery see it:
// identify a device, set its start address or personality, and the description texts the
// controller reported. The controller connections install a factory that makes the real one on
// the node controller; without a factory `create` gives an inert object that sends nothing and
// knows no descriptions. Owned through a shared pointer by its users. Main thread only.
#pragma once

#include "protocols/rdm_keys.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class RdmUniverseCommsInterface : public QObject
{
    Q_OBJECT

public:
    // Makes the communication object on the given node controller (the engine's).
    using Factory = std::function<std::shared_ptr<RdmUniverseCommsInterface>(QObject& nodes)>;

    static void setFactory(Factory factory);
    // The installed factory's object, or an inert one.
    static std::shared_ptr<RdmUniverseCommsInterface> create(QObject& nodes);

    // The universe the object talks on; the owner assigns it.
    Rdm::UniverseKey universeKey;

    // The controller (device type and serial) the object follows; nothing by default.
    virtual void setNode(std::uint8_t deviceType, const QString& serial);

    // Each sends its request; the inert object sends nothing and answers false.
    virtual bool identify(const Rdm::DeviceId& uid, bool on);
    // A 0-based address; the device is sent address + 1.
    virtual bool setStartAddress(const Rdm::DeviceId& uid, unsigned address);
    virtual bool setPersonality(const Rdm::DeviceId& uid, unsigned personality);

    // The cached texts; the real object answers the personality number or a null text without
    // one.
    virtual QString personalityDescription(const Rdm::DeviceVariant& variant,
                                           unsigned personality) const;
    virtual QString modelDescription(const Rdm::DeviceVariant& variant) const;

signals:
    void nodeChanged();
    void deviceDiscovered(Rdm::DeviceInfo info);
    void deviceStartAddressChanged(Rdm::DeviceId uid, unsigned address);
    void devicePersonalityChanged(Rdm::DeviceId uid, unsigned personality);
    void devicePersonalityDescriptionChanged(Rdm::DeviceVariant variant, unsigned personality);
    void deviceModelDescriptionChanged(Rdm::DeviceVariant variant);
};
