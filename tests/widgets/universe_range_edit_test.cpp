// The universe range edit: typed lists read back as one address per number for Art-Net (as
// typed) and sACN (counted from 0), the protocols' patterns refusing keystrokes that can never
// make a valid list, the text kept or cleared when the protocol changes, and bad texts that
// give no addresses without harm.
#include "widgets/universe_range_edit.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t dmx = 1;
constexpr std::uint16_t dravelink = 2;
constexpr std::uint16_t artNet = 4;
constexpr std::uint16_t sacn = 16;

std::vector<std::uint32_t> numbersOf(const UniverseRangeEdit& edit)
{
    std::vector<std::uint32_t> numbers;
    for (const UniverseAddress& address : edit.universes()) {
        EXPECT_EQ(std::uint16_t(address.type()), edit.universeKind());
        numbers.push_back(address.value());
    }
    return numbers;
}

// The text that typing the keys leaves in a fresh edit of the kind.
QString typedText(std::uint16_t kind, const QString& keys)
{
    UniverseRangeEdit edit;
    edit.setUniverseKind(kind);
    QTest::keyClicks(&edit, keys);
    return edit.text();
}

struct KeysCase
{
    std::uint16_t kind;
    const char* text;
    std::vector<std::uint32_t> numbers;
};

TEST(UniverseRangeEdit, TypedListsGiveOneKeyPerNumber)
{
    const KeysCase cases[] = {
        {artNet, "0-2, 5", {0, 1, 2, 5}}, {sacn, "1-3", {0, 1, 2}},
        {artNet, "32767", {32767}},       {artNet, "0003", {3}},
        {sacn, "4, 4", {3, 3}},      // duplicates are kept
        {sacn, "10 - 8", {7, 8, 9}}, // the smaller number starts the range
        {dravelink, "64,1", {63, 0}},     {sacn, "63999", {63998}},
    };
    for (const KeysCase& c : cases) {
        UniverseRangeEdit edit;
        edit.setUniverseKind(c.kind);
        QTest::keyClicks(&edit, QString::fromLatin1(c.text));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(numbersOf(edit), c.numbers) << c.text;
    }
}

struct RefusedCase
{
    std::uint16_t kind;
    const char* keys;
    const char* left;
};

TEST(UniverseRangeEdit, PatternsRefuseKeystrokesOutsideTheProtocolsRange)
{
    const RefusedCase cases[] = {
        {sacn, "0", ""},        {sacn, "64000", "6400"},       {artNet, "32768", "3276"},
        {artNet, "0", "0"},     {sacn, "1,,2", "1,2"},         {sacn, "-", ""},
        {dravelink, "65", "6"}, {sacn, "99999999999", "9999"}, {artNet, "1a", "1"},
    };
    for (const RefusedCase& c : cases)
        EXPECT_EQ(typedText(c.kind, QString::fromLatin1(c.keys)), QString::fromLatin1(c.left))
            << c.keys;
}

TEST(UniverseRangeEdit, SwitchingKindKeepsOnlyTextsThatMayStillBeValid)
{
    UniverseRangeEdit edit;
    edit.setUniverseKind(sacn);
    QTest::keyClicks(&edit, QStringLiteral("40000"));
    ASSERT_EQ(edit.text(), QStringLiteral("40000"));
    edit.setUniverseKind(artNet);
    EXPECT_TRUE(edit.text().isEmpty());

    QTest::keyClicks(&edit, QStringLiteral("5-"));
    edit.setUniverseKind(sacn);
    EXPECT_EQ(edit.text(), QStringLiteral("5-"));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("5-"));
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("e.g. 1-4, 8, 10"));

    // 0 is an Art-Net address but no sACN universe.
    edit.setUniverseKind(artNet);
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("0"));
    edit.setUniverseKind(sacn);
    EXPECT_TRUE(edit.text().isEmpty());
}

TEST(UniverseRangeEdit, DmxShowsThePlaceholderOneAndClearsTheText)
{
    UniverseRangeEdit edit;
    edit.setUniverseKind(sacn);
    QTest::keyClicks(&edit, QStringLiteral("7"));
    edit.setUniverseKind(dmx);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("1"));
    EXPECT_EQ(edit.universeKind(), dmx);
}

TEST(UniverseRangeEdit, BadTextsGiveNoKeysAndNeverCrash)
{
    const QString longList = QStringLiteral("1,").repeated(50000);
    const QString longNumber(100000, QLatin1Char('7'));
    const struct
    {
        std::uint16_t kind;
        QString text;
        std::size_t keys;
    } cases[] = {
        {sacn, QString(), 0},
        {sacn, QStringLiteral("-"), 0},
        {sacn, QStringLiteral("4294967297"), 0},
        {artNet, QStringLiteral("18446744073709551617-1"), 0},
        {sacn, QStringLiteral("0"), 0},
        {sacn, QStringLiteral("0-2"), 2}, // set from outside: only the real universes
        {artNet, QStringLiteral("32766-40000"), 2},
        {sacn, QStringLiteral("1,,2"), 2},
        {sacn, longNumber, 0},
        // The edit keeps at most its maximum length: 16384 numbers of the list.
        {sacn, longList, 16384},
    };
    for (const auto& c : cases) {
        UniverseRangeEdit edit;
        edit.setUniverseKind(c.kind);
        edit.setText(c.text);
        EXPECT_EQ(edit.universes().size(), c.keys) << c.text.left(30).toStdString();
    }
    // Typing at the end of a full edit is refused.
    UniverseRangeEdit edit;
    edit.setUniverseKind(sacn);
    edit.setText(longList);
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral(",2"));
    EXPECT_EQ(edit.text().size(), edit.maxLength());
    EXPECT_EQ(edit.universes().size(), 16384u);
}

} // namespace
