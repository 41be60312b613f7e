#include "model_stream_support.h"

#include "model/fixture_model_key.h"

using namespace ModelTest;

TEST(FixtureModelKeyTest, BitFields)
{
    const FixtureModelKey key(5, 12, 3);
    EXPECT_EQ(key.value(), 5u | (12u << 15) | (3u << 25));
    EXPECT_EQ(key.manuId(), 5);
    EXPECT_EQ(key.modelId(), 12);
    EXPECT_EQ(key.modeId(), 3);
    const FixtureModelKey masked(0xFFFF, 0x7FF, 0xFF);
    EXPECT_EQ(masked.manuId(), 0x7FFF);
    EXPECT_EQ(masked.modelId(), 0x3FF);
    EXPECT_EQ(masked.modeId(), 0x7F);
    FixtureModelKey changed = key;
    changed.setModeId(70);
    EXPECT_EQ(changed, FixtureModelKey(5, 12, 70));
    EXPECT_EQ(FixtureModelKey::fromPackedIds(0x8005, 771), key);
    EXPECT_EQ(FixtureModelKey::aliasKey(), FixtureModelKey(100, 1023, 127));
    EXPECT_EQ(key.toManufacturerKey(), FixtureModelKey(5, 1023, 127));
}

TEST(FixtureModelKeyTest, ValidityAndCompleteness)
{
    FixtureModelKey key;
    EXPECT_EQ(key.value(), 0xFFFFFFFFu);
    EXPECT_FALSE(key.isValid());
    EXPECT_FALSE(key.isComplete());
    EXPECT_TRUE(FixtureModelKey(0, 1023, 0).isValid());
    EXPECT_FALSE(FixtureModelKey(0, 1023, 0).isComplete());
    EXPECT_FALSE(FixtureModelKey(0, 5, 127).isComplete());
    EXPECT_TRUE(FixtureModelKey(0, 5, 126).isComplete());
    key = FixtureModelKey(1, 2, 3);
    key.clear();
    EXPECT_FALSE(key.isValid());
}

TEST(FixtureModelKeyTest, TextForms)
{
    EXPECT_EQ(FixtureModelKey(5, 12, 3).toString(), QStringLiteral("fmk:5/12/3"));
    struct Case
    {
        const char* text;
        quint16 manu, model, mode;
    };
    const Case cases[] = {
        {"fmk:5/12/3", 5, 12, 3},    {"fmk:5/771", 5, 12, 3},  {"5/771", 5, 12, 3},
        {"328451", 5, 12, 3},        {"fmk:5/12", 5, 0, 12},   {"fmk:40000/1/1", 7232, 1, 1},
        {"fmk:1/1024/128", 1, 0, 0}, {"fmk:1/65536", 1, 0, 0}, {"4294967295", 0x7FFF, 1023, 63}};
    for (const Case& c : cases) {
        FixtureModelKey key;
        EXPECT_TRUE(key.fromString(QLatin1String(c.text))) << c.text;
        EXPECT_EQ(key, FixtureModelKey(c.manu, c.model, c.mode)) << c.text;
    }
    for (const char* bad :
         {"fmk:1/2/3/4", "fmk:", "fmk:1", "fmk:a/2/3", " fmk:1/2/3", "1/2/3", "-1", ""}) {
        FixtureModelKey key(9, 8, 7);
        EXPECT_FALSE(key.fromString(QLatin1String(bad))) << bad;
        EXPECT_EQ(key, FixtureModelKey(9, 8, 7)) << bad;
    }
}

TEST(FixtureModelKeyTest, StreamForms)
{
    const FixtureModelKey key(5, 12, 3);
    EXPECT_EQ(writeBytes([&](OutStream& out) { FixtureModelKey::streamOutKey(out, key); }),
              Bytes().tag(421).u16(5).u16(12).u16(3).bytes());
    EXPECT_EQ(binaryRoundTrip(key), key);
    struct Case
    {
        quint16 version;
        QByteArray bytes;
    };
    const Case cases[] = {{266, Bytes().tag(421).u16(5).u16(12).u16(3).bytes()},
                          {265, Bytes().tag(421).u16(5).u16(771).bytes()},
                          {264, Bytes().tag(421).u16(5).u16(771).bytes()},
                          {263, Bytes().u16(5).u16(771).bytes()},
                          {1, Bytes().u16(5).u16(771).bytes()}};
    for (const Case& c : cases) {
        FixtureModelKey read;
        EXPECT_TRUE(readBytes(c.bytes, c.version, [&](InStream& in) {
            read = FixtureModelKey::streamInKey(in);
        })) << c.version;
        EXPECT_EQ(read, key) << c.version;
    }
}
