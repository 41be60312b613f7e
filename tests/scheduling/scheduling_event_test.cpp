// The stored scheduled event: its target and target kind, by archive version.
#include "scheduling/scheduling_event.h"

#include "support/stream_bytes.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

using StreamBytes::Bytes;

TEST(SchedulingEventTest, TargetAndKindByVersion)
{
    Tovik::SchedulingEvent event;
    EXPECT_EQ(event.targetId(), Archive::INVALID_OBJECT);
    event.setTargetId(8);
    event.setTargetType(Tovik::SchedulingEvent::sceneTarget);
    const QByteArray bytes = StreamBytes::writeBytes([&](OutStream& out) { event.streamOut(out); });
    EXPECT_EQ(bytes, Bytes().u32(8).u32(48).bytes());
    Tovik::SchedulingEvent read;
    EXPECT_TRUE(StreamBytes::readBinary(bytes, StreamBytes::currentVersion,
                                        [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.targetId(), 8u);
    EXPECT_EQ(read.targetType(), 48u);
    Tovik::SchedulingEvent old;
    EXPECT_TRUE(StreamBytes::readBinary(Bytes().u32(3).bytes(), 377,
                                        [&](InStream& in) { old.streamIn(in); }));
    EXPECT_EQ(old.targetType(), Tovik::SchedulingEvent::tagTarget);
}

TEST(SchedulingEventTest, RegistryMakesItAndClonesKeepTheTarget)
{
    const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(509);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->typeCode(), 509);
    auto* event = dynamic_cast<Tovik::SchedulingEvent*>(object.get());
    ASSERT_NE(event, nullptr);
    event->setTargetId(4);
    event->id = 2;
    const std::unique_ptr<Tovik::SchedulingEvent> copy(event->clone());
    EXPECT_EQ(copy->targetId(), 4u);
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(getArrayIdForType<Tovik::SchedulingEvent>(), 52u);
}
