// The screen description of a touch interface configuration: its name, the orientation and
// screen size it is laid out for, and the numbered font slots (0 to 3, slot 0 the main font)
// holding interface font ids. Stored inside block 135.
#pragma once

#include <QString>

#include <cstdint>
#include <map>

class InStream;
class OutStream;

class InterfaceConfigurationHeader
{
public:
    using Slots = std::map<std::int32_t, std::uint32_t>;
    static constexpr std::int32_t landscape = 1;

    static constexpr int staticTypeCode() { return 135; }

    const QString& name() const { return m_name; }
    // Stored with every line feed replaced by a space.
    void setName(const QString& name);
    std::int32_t orientation() const { return m_orientation; }
    void setOrientation(std::int32_t orientation);
    std::uint16_t screenFirst() const { return m_screenFirst; }
    std::uint16_t screenSecond() const { return m_screenSecond; }
    // Stores the larger dimension first.
    void setScreenSize(std::uint16_t a, std::uint16_t b);
    // -1 x -1 until the orientation, the size or a read sets it.
    std::int32_t orientedWidth() const { return m_orientedWidth; }
    std::int32_t orientedHeight() const { return m_orientedHeight; }

    const Slots& fontSlots() const { return m_slots; }
    // -1 for a slot without assignment.
    std::uint32_t slotObject(std::int32_t slot) const;
    // -1 removes the assignment; another id is taken only by a slot without one.
    void setSlotObject(std::int32_t slot, std::uint32_t objectId);

    void write(OutStream& out) const;
    // Archives up to version 372 keep the default screen size; up to 101 a dropped text stands
    // for the slots, up to 119 one font id for slot 0.
    void read(InStream& in);

    bool operator==(const InterfaceConfigurationHeader& other) const;
    bool operator!=(const InterfaceConfigurationHeader& other) const { return !(*this == other); }

private:
    void updateOrientedSize();

    QString m_name;
    std::int32_t m_orientation = landscape;
    std::uint16_t m_screenFirst = 480;
    std::uint16_t m_screenSecond = 272;
    std::int32_t m_orientedWidth = -1;
    std::int32_t m_orientedHeight = -1;
    Slots m_slots;
};
