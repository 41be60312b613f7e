// One KiNET power/data supply of the installation: an Ethernet device whose ports each take one
// universe of output. A KiNET universe names the supply by object id and the port by number.
// The supply carries its type from the KiNET type list, its IPv4 address (most significant byte
// first; 0 means none), a user number and name, and a one-line note. Kept in typed array 21.
#pragma once

#include "model/kinet_power_supply_type.h"
#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class KinetPowerSupply : public Archive::ObjectBase
{
public:
    static constexpr std::uint32_t defaultIpAddress = 0x0A000000u; // 10.0.0.0

    static int staticTypeCode() { return 200; }

    KinetPowerSupply() = default;
    // A supply of the type at the address, as the project's create operation makes it.
    KinetPowerSupply(const KinetPowerSupplyType& type, std::uint32_t ipAddress);

    const KinetPowerSupplyType& type() const { return m_type; }
    void setType(const KinetPowerSupplyType& type) { m_type = type; }
    const QString& typeName() const { return m_type.name; }
    std::uint32_t portCount() const { return m_type.portCount; }
    std::uint8_t protocolVersion() const { return m_type.protocolVersion; }
    bool isChromasic() const { return m_type.chromasic; }

    std::uint32_t ipAddress() const { return m_ipAddress; }
    void setIpAddress(std::uint32_t address) { m_ipAddress = address; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    std::uint32_t number() const { return m_userId.number(); }
    void setNumber(std::uint32_t number) { m_userId.setNumber(number); }
    const QString& name() const { return m_userId.name(); }
    // Stores the name with every line feed replaced by a space.
    void setName(const QString& name) { m_userId.setName(name); }

    const QString& note() const { return m_note; }
    // Stores the note with every line feed replaced by a space.
    void setNote(const QString& note);

    // Archives up to version 99 store one old type value in place of the type: it goes to the
    // load's legacy collector and the type stays empty.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    KinetPowerSupply* clone() const override;

private:
    KinetPowerSupplyType m_type;
    std::uint32_t m_ipAddress = defaultIpAddress;
    UserObjectId m_userId;
    QString m_note;
};

template <> inline Archive::ArrayId getArrayIdForType<KinetPowerSupply>()
{
    return 21;
}
