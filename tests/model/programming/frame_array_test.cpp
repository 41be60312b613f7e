#include "model/programming/frame_array.h"

#include "model/model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

FrameArray readFrameArray(const QByteArray& bytes, quint16 version, bool* consumed = nullptr)
{
    FrameArray array;
    const bool all = readBytes(bytes, version, [&](InStream& in) { array.streamIn(in); });
    if (consumed)
        *consumed = all;
    return array;
}

Bytes& oldFrameMap(Bytes& bytes)
{
    return bytes.block(Archive::Codes::Map, 2).u32(1).u32(10).u32(2).u32(20);
}

} // namespace

TEST(FrameArray, NewArrayHasAFreshIdentifierAndNoSlots)
{
    const FrameArray a;
    const FrameArray b;
    EXPECT_FALSE(a.slotUuid(-1).isNull());
    EXPECT_NE(a.slotUuid(-1), b.slotUuid(-1));
    for (int i = 0; i < FrameArray::controllerSlotCount; ++i)
        EXPECT_TRUE(a.slotUuid(i).isNull()) << i;
    EXPECT_EQ(a.usedObjectKind(), 0xFFFFFFFFu);
    EXPECT_EQ(a.usedObjectId(), 0xFFFFFFFFu);
    EXPECT_EQ(a.typeCode(), 167);
}

TEST(FrameArray, KeyHoldsTheIdHighAndTheKindLow)
{
    const FrameArray a((std::uint64_t(12) << 32) | 55u);
    EXPECT_EQ(a.usedObjectKind(), 55u);
    EXPECT_EQ(a.usedObjectId(), 12u);
    EXPECT_EQ(a.usedObjectKey(), (std::uint64_t(12) << 32) | 55u);
    EXPECT_FALSE(a.identifier().isNull());
}

TEST(FrameArray, RenewAndClearTouchOnlyTheirSlot)
{
    FrameArray a;
    const QUuid identifier = a.slotUuid(-1);
    a.renewSlot(3);
    EXPECT_FALSE(a.slotUuid(3).isNull());
    EXPECT_EQ(a.slotUuid(-1), identifier);
    for (int i = 0; i < FrameArray::controllerSlotCount; ++i) {
        if (i != 3)
            EXPECT_TRUE(a.slotUuid(i).isNull()) << i;
    }
    a.renewSlot(-1);
    EXPECT_NE(a.slotUuid(-1), identifier);
    a.clearSlot(3);
    EXPECT_TRUE(a.slotUuid(3).isNull());
    a.clearSlot(-1);
    EXPECT_TRUE(a.identifier().isNull());
}

TEST(FrameArray, IndexesOutsideTheSlotsChangeNothing)
{
    FrameArray a;
    a.renewSlot(39);
    const FrameArray before = a;
    for (int index : {-2, 40, 1000, -1000}) {
        a.renewSlot(index);
        a.clearSlot(index);
        EXPECT_TRUE(a.slotUuid(index).isNull()) << index;
    }
    for (int i = -1; i < FrameArray::controllerSlotCount; ++i)
        EXPECT_EQ(a.slotUuid(i), before.slotUuid(i)) << i;
}

TEST(FrameArray, WritesTag34Count41TheUuidsKindAndId)
{
    FrameArray a((std::uint64_t(9) << 32) | 8u);
    a.renewSlot(0);
    a.renewSlot(39);
    Bytes expected;
    expected.block(Archive::Codes::Array, 41);
    for (int i = -1; i < FrameArray::controllerSlotCount; ++i)
        expected.uuid(a.slotUuid(i));
    expected.u32(8).u32(9);
    EXPECT_EQ(writeBytes([&](OutStream& out) { a.streamOut(out); }), expected.bytes());
}

TEST(FrameArray, RoundTripRestoresEveryField)
{
    FrameArray a((std::uint64_t(4) << 32) | 55u);
    a.renewSlot(5);
    a.renewSlot(17);
    const auto copy = ModelTest::objectRoundTrip(a);
    for (int i = -1; i < FrameArray::controllerSlotCount; ++i)
        EXPECT_EQ(copy->slotUuid(i), a.slotUuid(i)) << i;
    EXPECT_EQ(copy->usedObjectKey(), a.usedObjectKey());
    const auto text = ModelTest::textRoundTrip(a);
    for (int i = -1; i < FrameArray::controllerSlotCount; ++i)
        EXPECT_EQ(text->slotUuid(i), a.slotUuid(i)) << i;
    EXPECT_EQ(text->usedObjectKey(), a.usedObjectKey());
}

TEST(FrameArray, CloneCopiesEveryFieldWithoutTheId)
{
    FrameArray a((std::uint64_t(4) << 32) | 8u);
    a.id = 3;
    a.renewSlot(2);
    const std::unique_ptr<FrameArray> copy(a.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->slotUuid(-1), a.slotUuid(-1));
    EXPECT_EQ(copy->slotUuid(2), a.slotUuid(2));
    EXPECT_EQ(copy->usedObjectKey(), a.usedObjectKey());
}

TEST(FrameArray, Version500ReadsTheSlotsAndTakesKind8)
{
    const QUuid identifier = QUuid::createUuid();
    const QUuid slot0 = QUuid::createUuid();
    Bytes bytes;
    bytes.block(Archive::Codes::Array, 2).uuid(identifier).uuid(slot0).u32(21);
    bool consumed = false;
    const FrameArray a = readFrameArray(bytes.bytes(), 500, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(a.identifier(), identifier);
    EXPECT_EQ(a.slotUuid(0), slot0);
    EXPECT_TRUE(a.slotUuid(1).isNull());
    EXPECT_EQ(a.usedObjectKind(), 8u);
    EXPECT_EQ(a.usedObjectId(), 21u);
}

TEST(FrameArray, Versions112To149ReadOneIdentifier)
{
    for (quint16 version : {112, 119, 125, 149}) {
        const QUuid identifier = QUuid::createUuid();
        Bytes bytes;
        bytes.u32(77).uuid(identifier).u32(6);
        bool consumed = false;
        const FrameArray a = readFrameArray(bytes.bytes(), version, &consumed);
        EXPECT_TRUE(consumed) << version;
        EXPECT_EQ(a.identifier(), identifier) << version;
        EXPECT_TRUE(a.slotUuid(0).isNull()) << version;
        EXPECT_EQ(a.usedObjectKind(), 8u) << version;
        EXPECT_EQ(a.usedObjectId(), 6u) << version;
    }
}

TEST(FrameArray, OldFrameMapsGiveAFreshIdentifierAndNoKey)
{
    for (quint16 version : {33, 100, 111, 120, 124}) {
        Bytes bytes;
        bytes.u32(5);
        oldFrameMap(bytes);
        bool consumed = false;
        const FrameArray a = readFrameArray(bytes.bytes(), version, &consumed);
        EXPECT_TRUE(consumed) << version;
        EXPECT_FALSE(a.identifier().isNull()) << version;
        EXPECT_EQ(a.usedObjectKind(), 0xFFFFFFFFu) << version;
        EXPECT_EQ(a.usedObjectId(), 0xFFFFFFFFu) << version;
    }
    Bytes bytes;
    oldFrameMap(bytes);
    bool consumed = false;
    const FrameArray a = readFrameArray(bytes.bytes(), 32, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_FALSE(a.identifier().isNull());
}

TEST(FrameArray, CountsAbove41KeepTheFirst41AndStayAligned)
{
    std::vector<QUuid> ids;
    Bytes bytes;
    bytes.block(Archive::Codes::Array, 43);
    for (int i = 0; i < 43; ++i) {
        ids.push_back(QUuid::createUuid());
        bytes.uuid(ids.back());
    }
    bytes.u32(55).u32(2);
    bool consumed = false;
    const FrameArray a = readFrameArray(bytes.bytes(), 738, &consumed);
    EXPECT_TRUE(consumed);
    for (int i = -1; i < FrameArray::controllerSlotCount; ++i)
        EXPECT_EQ(a.slotUuid(i), ids[std::size_t(i + 1)]) << i;
    EXPECT_EQ(a.usedObjectKind(), 55u);
    EXPECT_EQ(a.usedObjectId(), 2u);
}

TEST(FrameArray, TruncatedStreamsAreErrors)
{
    Bytes bytes;
    bytes.block(Archive::Codes::Array, 41).uuid(QUuid::createUuid());
    EXPECT_THROW(readFrameArray(bytes.bytes(), 738), std::exception);
    Bytes huge;
    huge.block(Archive::Codes::Array, 0xFFFFFFFFu);
    EXPECT_THROW(readFrameArray(huge.bytes(), 738), std::exception);
    Bytes oldMap;
    oldMap.u32(1).block(Archive::Codes::Map, 1000000).u32(1);
    EXPECT_THROW(readFrameArray(oldMap.bytes(), 100), std::exception);
}
