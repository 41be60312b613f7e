// The small records that only older archives hold: a DALI look-element component of version
// 194 (block 408) and an extra entry of a theme of versions 355 to 371 (block 504).
#include "model_stream_support.h"

#include "model/legacy_dali_component.h"
#include "model/legacy_theme_entry.h"

using namespace ModelTest;

TEST(LegacyRecordsTest, DaliComponentValueAndFlag)
{
    LegacyDaliComponent component;
    component.value = 33;
    component.flag = true;
    const QByteArray expected = Bytes().tag(408).u8(33).boolean(true).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, component); }), expected);
    const LegacyDaliComponent copy = binaryRoundTrip(component);
    EXPECT_EQ(copy.value, 33);
    EXPECT_TRUE(copy.flag);
}

TEST(LegacyRecordsTest, ThemeEntryTextAndValue)
{
    LegacyThemeEntry entry;
    entry.text = QStringLiteral("skin");
    entry.value = 4;
    const QByteArray expected = Bytes().tag(504).text(QStringLiteral("skin")).u8(4).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, entry); }), expected);
    const LegacyThemeEntry copy = binaryRoundTrip(entry);
    EXPECT_EQ(copy.text, entry.text);
    EXPECT_EQ(copy.value, 4);
}
