// The 32-bit key that names a fixture model across the library, the project, groups and
// drag-and-drop data: bits 0-14 manufacturer id, bits 15-24 model id (1023 = any model), bits
// 25-31 mode id (127 = any mode); all bits set is the invalid key. Text form "fmk:" with the
// three numbers. Older archives and texts pack model and mode into one 16-bit number, model x 64
// + mode. Stored inside block 421 as three u16.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class FixtureModelKey
{
public:
    static constexpr std::uint32_t invalidValue = 0xFFFFFFFFu;
    static constexpr std::uint16_t anyModel = 1023;
    static constexpr std::uint16_t anyMode = 127;
    // The manufacturer id of custom fixtures.
    static constexpr std::uint16_t customManufacturer = 100;

    FixtureModelKey() = default;
    FixtureModelKey(std::uint16_t manuId, std::uint16_t modelId, std::uint16_t modeId);

    static constexpr int staticTypeCode() { return 421; }
    static FixtureModelKey fromValue(std::uint32_t value);
    static FixtureModelKey fromPackedIds(std::uint16_t manuId, std::uint16_t packed);
    // The key of alias models: the custom manufacturer with any model and any mode.
    static FixtureModelKey aliasKey();

    std::uint32_t value() const { return m_value; }
    std::uint16_t manuId() const { return m_value & 0x7FFF; }
    std::uint16_t modelId() const { return (m_value >> 15) & 0x3FF; }
    std::uint16_t modeId() const { return (m_value >> 25) & 0x7F; }
    void setManuId(std::uint16_t manuId);
    void setModelId(std::uint16_t modelId);
    void setModeId(std::uint16_t modeId);

    void clear() { m_value = invalidValue; }
    bool isValid() const { return m_value != invalidValue; }
    bool isComplete() const { return modelId() != anyModel && modeId() != anyMode; }
    FixtureModelKey toManufacturerKey() const;
    // Renumbers the early built-in models whose modes moved into the converted range: for
    // manufacturer 0, (17, 4), (17, 5), (11, 2), (11, 3), (83, 2) and (83, 3) take mode
    // 64 + mode % 2, and (12, 6) to (12, 9) take mode + 58. Answers whether the key changed.
    bool remapLegacy();

    // "fmk:" manufacturer "/" model "/" mode, in decimal.
    QString toString() const;
    // Accepts "fmk:a/b/c", "fmk:a/packed", "a/packed" and one 32-bit number (manufacturer in
    // the high 16 bits, packed model and mode in the low 16); numbers are cut to their fields.
    // Anything else answers false and leaves the key unchanged.
    bool fromString(const QString& text);

    // The three u16 inside the block; archives of version 264 and 265 hold two (the
    // manufacturer id and the packed model and mode).
    void write(OutStream& out) const;
    void read(InStream& in);
    // A whole stored key: the tagged block from version 264 on, two untagged u16 before.
    static FixtureModelKey streamInKey(InStream& in);
    static void streamOutKey(OutStream& out, const FixtureModelKey& key);

    bool operator==(const FixtureModelKey& other) const { return m_value == other.m_value; }
    bool operator!=(const FixtureModelKey& other) const { return m_value != other.m_value; }
    bool operator<(const FixtureModelKey& other) const { return m_value < other.m_value; }

private:
    std::uint32_t m_value = invalidValue;
};

Q_DECLARE_METATYPE(FixtureModelKey)
