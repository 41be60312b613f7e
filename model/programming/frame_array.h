// The persisted record of one frame array: the identifier that names its main frame file, the
// identifiers of the frame files made for each controller (slots 0 to 39) and the key of the
// object whose content the frames render (a pixel matrix or a DMX recording). The frame-array
// builder renews and clears the identifiers as it writes and removes the files; playback,
// simulation and the controller upload find the files by them. Kept in typed array
// "frame_array".
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QUuid>

#include <array>
#include <cstdint>

class FrameArray : public Archive::ObjectBase
{
public:
    static constexpr int controllerSlotCount = 40;
    // The identifier's slot index.
    static constexpr int identifierSlot = -1;
    // The used-object kind of a pixel matrix.
    static constexpr std::uint32_t pixelMatrixKind = 8;
    static constexpr std::uint32_t noKind = 0xFFFFFFFFu;
    static constexpr std::uint32_t noId = 0xFFFFFFFFu;

    static int staticTypeCode() { return 167; }

    // A new random identifier, no controller files, no used object.
    FrameArray();
    // The same, serving the object of the 64-bit used-object key (id high, kind low).
    explicit FrameArray(std::uint64_t usedObjectKey);

    // Slot -1 is the identifier, 0 to 39 the controller slots; other indexes answer a null
    // identifier.
    QUuid slotUuid(std::int32_t index) const;
    // The slot takes a new random identifier; other indexes change nothing.
    void renewSlot(std::int32_t index);
    // The slot becomes null; other indexes change nothing.
    void clearSlot(std::int32_t index);

    const QUuid& identifier() const { return m_identifier; }
    std::uint32_t usedObjectKind() const { return m_usedKind; }
    std::uint32_t usedObjectId() const { return m_usedId; }
    std::uint64_t usedObjectKey() const;
    // The source record: the kind and id of the object the frames render.
    void setUsedObject(std::uint32_t kind, std::uint32_t id)
    {
        m_usedKind = kind;
        m_usedId = id;
    }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FrameArray* clone() const override;

private:
    QUuid* slotPointer(std::int32_t index);
    void readIdentifiers(InStream& in);

    QUuid m_identifier;
    std::array<QUuid, controllerSlotCount> m_slots{};
    std::uint32_t m_usedKind = noKind;
    std::uint32_t m_usedId = noId;
};

template <> inline Archive::ArrayId getArrayIdForType<FrameArray>()
{
    return 9;
}
