// The name of one interaction endpoint: which registered integration property, on which object
// (typed array and object id), at which index within the object (an input or output port, a
// DALI group, ...). Stored inside block 521 as the property id, then array id, object id and
// index as u32.
#pragma once

#include <QMetaType>
#include <QUuid>

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

struct IntegrationPropertyKey
{
    static constexpr int staticTypeCode() { return 521; }
    static constexpr std::uint32_t none = 0xFFFFFFFFu;

    IntegrationPropertyKey() = default;
    IntegrationPropertyKey(const QUuid& propertyId, std::uint32_t arrayId, std::uint32_t objectId,
                           std::uint32_t index = 0)
        : propertyId(propertyId), arrayId(arrayId), objectId(objectId), index(index)
    {
    }

    QUuid propertyId;
    std::uint32_t arrayId = none;
    std::uint32_t objectId = none;
    std::uint32_t index = 0;

    // A property on an object; the index is not looked at.
    bool isComplete() const { return !propertyId.isNull() && arrayId != none && objectId != none; }
    // No property and no object; the index is not looked at.
    bool isEmpty() const { return propertyId.isNull() && arrayId == none && objectId == none; }
    // Offered by the same object (property and index may differ).
    bool sameProvider(const IntegrationPropertyKey& other) const
    {
        return arrayId == other.arrayId && objectId == other.objectId;
    }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IntegrationPropertyKey& other) const
    {
        return propertyId == other.propertyId && arrayId == other.arrayId &&
               objectId == other.objectId && index == other.index;
    }
    bool operator!=(const IntegrationPropertyKey& other) const { return !(*this == other); }
    bool operator<(const IntegrationPropertyKey& other) const
    {
        return std::tie(propertyId, arrayId, objectId, index) <
               std::tie(other.propertyId, other.arrayId, other.objectId, other.index);
    }
};

Q_DECLARE_METATYPE(IntegrationPropertyKey)
