// A numbered group of universes through which a controller passes the Ethernet DMX it receives
// instead of its own programming: the input it listens to (none, DMX, Art-Net or sACN with a
// universe number) and the output universes (typed array 30) that take the data, each listed
// once. The controller's `passThroughBuses` bit set says which buses belong to it. Kept in typed
// array 57.
#pragma once

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <vector>

class EdmxPassThroughBus : public Archive::ObjectBase
{
public:
    enum InputProtocol : std::uint8_t { NoInput = 0, DmxInput = 1, ArtNetInput = 2, SacnInput = 3 };
    static constexpr std::uint16_t noInputUniverse = 0xFFFF;

    static int staticTypeCode() { return 710; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    std::uint32_t number() const { return m_userId.number(); }
    void setNumber(std::uint32_t number) { m_userId.setNumber(number); }
    const QString& name() const { return m_userId.name(); }
    // Stores the name with every line feed replaced by a space.
    void setName(const QString& name) { m_userId.setName(name); }
    // The name, or "Bus %1" with the number for a bus without one.
    QString displayName() const;

    std::uint8_t inputProtocol() const { return m_inputProtocol; }
    void setInputProtocol(std::uint8_t protocol) { m_inputProtocol = protocol; }
    std::uint16_t inputUniverse() const { return m_inputUniverse; }
    void setInputUniverse(std::uint16_t universe) { m_inputUniverse = universe; }
    bool hasInputUniverse() const { return m_inputUniverse != noInputUniverse; }
    std::uint16_t option() const { return m_option; }
    void setOption(std::uint16_t option) { m_option = option; }

    const std::vector<std::uint32_t>& universeIds() const { return m_universeIds; }
    // Appends the id unless it is listed already.
    void addUniverse(std::uint32_t universeId);
    bool hasUniverse(std::uint32_t universeId) const;
    // Removes every occurrence, keeping the order of the others.
    void removeUniverse(std::uint32_t universeId);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    EdmxPassThroughBus* clone() const override;

private:
    UserObjectId m_userId;
    std::uint8_t m_inputProtocol = NoInput;
    std::uint16_t m_inputUniverse = 0;
    std::uint16_t m_option = 0;
    std::vector<std::uint32_t> m_universeIds;
};

template <> inline Archive::ArrayId getArrayIdForType<EdmxPassThroughBus>()
{
    return 57;
}

// The first bus (in object id order) of the database (0 for the default one) whose list holds
// the universe, or -1.
std::uint32_t busOfUniverse(std::uint32_t universeId, int dbId = 0);
