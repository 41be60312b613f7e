// The name of one skin property of one item type of the touch interface (button 1, slider 2,
// colour picker 3, keypad 4, page switcher 5, label 6, clock 7). Keys order by item type, then
// by key text. Stored inside a record tagged 150: the item type (uint32), then the key (QString).
#pragma once

#include <QString>

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

class SkinPropertyKey
{
public:
    static constexpr int staticTypeCode() { return 150; }

    SkinPropertyKey() = default;
    SkinPropertyKey(std::uint32_t itemType, const QString& key) : itemType(itemType), key(key) {}

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const SkinPropertyKey& other) const
    {
        return itemType == other.itemType && key == other.key;
    }
    bool operator!=(const SkinPropertyKey& other) const { return !(*this == other); }
    bool operator<(const SkinPropertyKey& other) const
    {
        return std::tie(itemType, key) < std::tie(other.itemType, other.key);
    }

    std::uint32_t itemType = 0;
    QString key;
};
