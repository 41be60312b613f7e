// Cue macros: kinds, the owned DALI command, deep copies and every stored form.
#include "scheduling/cue_macro.h"

#include "support/stream_bytes.h"

#include "archive/stream_containers.h"

#include <gtest/gtest.h>

using StreamBytes::Bytes;

TEST(CueMacro, KindFiveOwnsADaliCommand)
{
    CueMacro macro;
    EXPECT_EQ(macro.kind(), 0);
    EXPECT_EQ(macro.daliMacro(), nullptr);
    macro.setKind(5);
    ASSERT_NE(macro.daliMacro(), nullptr);
    macro.daliMacro()->setAddress(0x41);
    const CueMacro copy(macro);
    ASSERT_NE(copy.daliMacro(), macro.daliMacro());
    EXPECT_EQ(copy.daliMacro()->address(), 0x41);
    macro.daliMacro()->setAddress(0x42);
    EXPECT_EQ(copy.daliMacro()->address(), 0x41);
    macro.setKind(1);
    EXPECT_EQ(macro.daliMacro(), nullptr);
    macro.setKind(5);
    macro.reset();
    EXPECT_EQ(macro.kind(), 0);
    EXPECT_EQ(macro.daliMacro(), nullptr);
}

TEST(CueMacro, WritesKindThenValueOrTheDaliBlock)
{
    const CueMacro plain(2, 0x01020304);
    const QByteArray bytes = StreamBytes::writeBytes([&](OutStream& out) { plain.write(out); });
    EXPECT_EQ(bytes, Bytes().u16(2).u32(0x01020304).bytes());

    CueMacro dali(5, 0);
    const QByteArray daliBytes =
        StreamBytes::writeBytes([&](OutStream& out) { Archive::writeValue(out, dali); });
    CueMacro back;
    EXPECT_TRUE(StreamBytes::readBinary(daliBytes, StreamBytes::currentVersion,
                                        [&](InStream& in) { Archive::readValue(in, back); }));
    EXPECT_EQ(back, dali);
    EXPECT_EQ(daliBytes.mid(0, 4), Bytes().tag(274).u16(5).bytes());
    EXPECT_EQ(daliBytes.mid(4, 2), Bytes().tag(403).bytes());
}

TEST(CueMacro, OlderFormsDecodeThePackedCommands)
{
    const quint32 word = 0x2A000B01u;
    CueMacro old;
    EXPECT_TRUE(StreamBytes::readBinary(Bytes().u16(5).u32(word).bytes(), 119,
                                        [&](InStream& in) { old.read(in); }));
    ASSERT_NE(old.daliMacro(), nullptr);
    EXPECT_EQ(*old.daliMacro(), DaliMacro::fromPacked32(word));

    const quint64 wide = 0x0000001200000B01ull;
    CueMacro middle;
    EXPECT_TRUE(StreamBytes::readBinary(Bytes().u16(5).u64(wide).bytes(), 176,
                                        [&](InStream& in) { middle.read(in); }));
    EXPECT_EQ(*middle.daliMacro(), DaliMacro::fromPacked64(wide));

    CueMacro plain;
    EXPECT_TRUE(StreamBytes::readBinary(Bytes().u16(3).u64(77).bytes(), 150,
                                        [&](InStream& in) { plain.read(in); }));
    EXPECT_EQ(plain.kind(), 3);
    EXPECT_EQ(plain.value(), 77u);
}
