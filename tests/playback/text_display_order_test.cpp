// Display order of mixed left-to-right and right-to-left text, with Arabic shaping.
#include "components/lx_engine/playback/text_display_order.h"

#include <gtest/gtest.h>

namespace {

QString utf16Units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t c : codes)
        text += QChar(c);
    return text;
}

TEST(TextDisplayOrderTest, LatinStaysAndArabicIsReversedAndShaped)
{
    // "ab" then kaf, lam, meem, teh marbuta and a closing parenthesis.
    const QString logical =
        QStringLiteral("ab ") + utf16Units({0x0643, 0x0644, 0x0645, 0x0629, ')'});
    // Reversed: the parenthesis (mirrored), then teh marbuta final, meem medial, lam medial,
    // kaf initial.
    const QString expected =
        QStringLiteral("ab ") + utf16Units({'(', 0xFE94, 0xFEE4, 0xFEE0, 0xFEDB});
    EXPECT_EQ(reorderTextForDisplay(logical), expected);
}

TEST(TextDisplayOrderTest, ShapesEveryJoiningPosition)
{
    struct Case
    {
        QString logical;
        QString visual;
    };
    const Case cases[] = {
        // A lone beh is isolated; two behs: initial then final, shown right to left.
        {utf16Units({0x0628}), utf16Units({0xFE8F})},
        {utf16Units({0x0628, 0x0628}), utf16Units({0xFE90, 0xFE91})},
        // Dal does not join the following beh: dal isolated, beh isolated.
        {utf16Units({0x062F, 0x0628}), utf16Units({0xFE8F, 0xFEA9})},
        // Beh, dal: beh initial, dal final.
        {utf16Units({0x0628, 0x062F}), utf16Units({0xFEAA, 0xFE91})},
        // Lam alef: the ligature; after a joining beh its final form.
        {utf16Units({0x0644, 0x0627}), utf16Units({0xFEFB})},
        {utf16Units({0x0628, 0x0644, 0x0627}), utf16Units({0xFEFC, 0xFE91})},
        {utf16Units({0x0644, 0x0622}), utf16Units({0xFEF5})},
        {utf16Units({0x0644, 0x0623}), utf16Units({0xFEF7})},
        {utf16Units({0x0644, 0x0625}), utf16Units({0xFEF9})},
        // Alef wasla shapes as alef; a diacritic does not break the join and stays before the
        // glyph of its letter.
        {utf16Units({0x0644, 0x0671}), utf16Units({0xFEFB})},
        {utf16Units({0x0628, 0x064E, 0x0628}), utf16Units({0xFE90, 0x064E, 0xFE91})},
        // Hebrew is reversed unshaped.
        {utf16Units({0x05D0, 0x05D1}), utf16Units({0x05D1, 0x05D0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logical.toStdString());
        EXPECT_EQ(reorderTextForDisplay(c.logical), c.visual);
    }
}

TEST(TextDisplayOrderTest, DigitsKeepTheirOrderAndBracketsMirror)
{
    // beh, space, "12.5", space, [ beh ]: the number keeps its order, the brackets swap.
    const QString logical =
        utf16Units({0x0628, ' '}) + QStringLiteral("12.5") + utf16Units({' ', '[', 0x0628, ']'});
    const QString visual =
        utf16Units({'[', 0xFE8F, ']', ' '}) + QStringLiteral("12.5") + utf16Units({' ', 0xFE8F});
    EXPECT_EQ(reorderTextForDisplay(logical), visual);
    // Guillemets mirror too.
    EXPECT_EQ(reorderTextForDisplay(utf16Units({0x00AB, 0x0628, 0x00BB})),
              utf16Units({0x00AB, 0xFE8F, 0x00BB}));
}

TEST(TextDisplayOrderTest, NeutralsJoinTheirRun)
{
    // Leading neutrals go with the first run; neutrals after Latin stay in order.
    EXPECT_EQ(reorderTextForDisplay(utf16Units({'(', 0x0628})), utf16Units({0xFE8F, ')'}));
    EXPECT_EQ(reorderTextForDisplay(QStringLiteral("(a) ") + utf16Units({0x0628})),
              QStringLiteral("(a) ") + utf16Units({0xFE8F}));
    // Text without a strong character is unchanged.
    EXPECT_EQ(reorderTextForDisplay(QStringLiteral("12 (3)")), QStringLiteral("12 (3)"));
    EXPECT_EQ(reorderTextForDisplay(QString()), QString());
}

} // namespace
