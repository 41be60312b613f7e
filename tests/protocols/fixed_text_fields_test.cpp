// UTF-8 text in the fixed-width, counted and terminated fields of controller messages.
#include "protocols/fixed_text_fields.h"

#include <gtest/gtest.h>

#include <array>

namespace {

const QString eAcute = QString::fromUtf8("a\xC3\xA9"); // 61 C3 A9

TEST(FixedTextFieldsTest, TruncationKeepsWholeCharacters)
{
    struct Case
    {
        QString text;
        int max;
        QByteArray expected;
    };
    const Case cases[] = {
        {eAcute, 2, "a"},
        {eAcute, 3, "a\xC3\xA9"},
        {eAcute, 1, "a"},
        {eAcute, 0, ""},
        {eAcute, -4, ""},
        {QString::fromUtf8("\xE2\x82\xAC\xE2\x82\xAC"), 5, "\xE2\x82\xAC"}, // two euro signs
        {QString::fromUtf8("\xF0\x9F\x98\x80"), 3, ""},                     // a 4-byte emoji
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(utf8Truncated(c.text, c.max), c.expected);
    }
}

TEST(FixedTextFieldsTest, FixedFieldsArePaddedAndFullFieldsUnterminated)
{
    std::array<char, 8> field;
    field.fill('x');
    writeUtf8Field(QStringLiteral("ab"), field.data(), 8);
    EXPECT_EQ(QByteArray(field.data(), 8), QByteArray("ab\0\0\0\0\0\0", 8));
    EXPECT_EQ(readUtf8Field(field.data(), 8, 8), QStringLiteral("ab"));

    writeUtf8Field(QStringLiteral("abcdefgh"), field.data(), 8);
    EXPECT_EQ(QByteArray(field.data(), 8), QByteArray("abcdefgh"));
    EXPECT_EQ(readUtf8Field(field.data(), 8, 8), QStringLiteral("abcdefgh"));

    // A two-byte character across the end of the field is left out.
    writeUtf8Field(QStringLiteral("abcdefg") + QChar(0xE9), field.data(), 8);
    EXPECT_EQ(QByteArray(field.data(), 8), QByteArray("abcdefg\0", 8));

    char counted[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(writeUtf8(eAcute, counted, 4), 3);
    EXPECT_EQ(QByteArray(counted, 4), QByteArray("a\xC3\xA9x"));
}

TEST(FixedTextFieldsTest, ReadsStayInsideTheAvailableBytes)
{
    // A 16-byte field of which the buffer holds only 3 bytes, the last inside a character.
    const char cut[] = {'a', 'b', '\xC3'};
    EXPECT_EQ(readUtf8Field(cut, 16, 3), QStringLiteral("ab") + QChar(0xFFFD));
    // Up to the first zero byte, never past the buffer, also for size -1.
    EXPECT_EQ(readUtf8Field(cut, -1, 2), QStringLiteral("ab"));
    const char terminated[] = {'a', 0, 'b'};
    EXPECT_EQ(readUtf8Field(terminated, -1, 3), QStringLiteral("a"));
    EXPECT_EQ(readUtf8Field(terminated, 16, 3), QStringLiteral("a"));
    // A field whose last byte is not zero is all text, even with zero bytes inside.
    EXPECT_EQ(readUtf8Field(terminated, 3, 3), QString::fromUtf8("a\0b", 3));
    EXPECT_EQ(readUtf8Field(terminated, 3, 0), QString());
    EXPECT_EQ(readUtf8Field(nullptr, 3, 3), QString());
    EXPECT_EQ(readUtf8Field(terminated, -2, 3), QString());
}

TEST(FixedTextFieldsTest, CStringsKeepRoomForTheTerminator)
{
    std::array<char, 6> field;
    field.fill('x');
    writeCString(QStringLiteral("abc"), field.data(), 1);
    EXPECT_EQ(QByteArray(field.data(), 6), QByteArray("\0xxxxx", 6));
    writeCString(QStringLiteral("abc"), field.data(), 0);
    EXPECT_EQ(field[0], 0);
    EXPECT_EQ(field[1], 'x');
    writeCString(QStringLiteral("abcdefgh"), field.data(), 6);
    EXPECT_EQ(QByteArray(field.data(), 6), QByteArray("abcde\0", 6));
    writeCString(QStringLiteral("ab"), field.data(), 6);
    EXPECT_EQ(QByteArray(field.data(), 6), QByteArray("ab\0\0\0\0", 6));
    // Cut by byte count, even inside a character.
    writeCString(QStringLiteral("abc") + QChar(0xE9), field.data(), 5);
    EXPECT_EQ(QByteArray(field.data(), 5), QByteArray("abc\xC3\0", 5));
}

} // namespace
