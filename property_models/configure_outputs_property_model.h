// The output settings of the project's controller, as the configure-outputs helper edits them:
// the DMX refresh rate, an alternate IP address with subnet mask and VLAN tag for all eDMX
// output, DMX 1 mirrored on DMX 2, the Art-Net options, KiNET sync and the secure sACN password
// (kept in the project properties). Values are answered from a cached copy that follows the
// controller record and the project properties; every edit is one undo command on the engine's
// undo manager. The model also holds which protocol's page is shown and checks the alternate
// address, offering "Fix the alternate IP" (which switches it off) while it is not usable.
// The application engine owns the one instance (member 36).
#pragma once

#include "model/dmx_refresh_rate.h"
#include "model/output_driver_type.h"

#include "widgets/ip_configuration_widget.h" // the QHostAddress metatype

#include "zelkor_widgets/abstract_property_model.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <memory>

class ArchiveCommand;
class Controller;
class TovikAppEngine;

namespace Archive {
class ObjectChangeSignal;
}

class ConfigureOutputsPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        ShownProtocol = 0,
        RefreshRate = 1,
        UseAlternateIp = 2,
        AlternateIpAddress = 3,
        AlternateSubnetMask = 4,
        AddressProblems = 5,
        VlanTag = 6,
        MirrorDmx = 7,
        ArtNetBroadcastDisabled = 8,
        ArtPollEnabled = 9,
        ArtSyncEnabled = 10,
        KinetSyncEnabled = 11,
        SecureSacnPassword = 12
    };
    enum Action { FixAlternateIp = 0 };

    // The longest secure sACN password, in characters.
    static constexpr int passwordLimit = 32;
    // The highest VLAN tag a controller takes (4095 is reserved).
    static constexpr uint vlanTagLimit = 4094;

    ConfigureOutputsPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ConfigureOutputsPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    // Project activation: reads every setting without announcing anything.
    void activate();
    // A committed change of the controller record (typed array 19, id 0).
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    // A committed change of the project properties (typed array 0, id 0).
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    // Checks the alternate address and mask again; announces a changed result.
    void validateAddress();

private:
    struct Settings
    {
        std::uint8_t refreshRate = std::uint8_t(DmxRefreshRate::Normal);
        bool useAlternateIp = false;
        QHostAddress address;
        QHostAddress mask;
        std::uint16_t vlanTag = 0;
        bool mirrored = false;
        bool broadcastDisabled = false;
        bool artPollEnabled = false;
        bool artSync = false;
        bool kinetSync = false;
    };

    static Settings readController();
    static Settings settingsOf(const Controller& controller);
    bool push(std::unique_ptr<ArchiveCommand> command) const;

    TovikAppEngine& m_engine;
    std::uint16_t m_shownProtocol = 0;
    Settings m_settings;
    std::uint32_t m_problems = 0;
    QString m_password;
    QAction* m_fixAction;
};
