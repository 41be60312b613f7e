#include "widgets/tovik_style.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace palette_loader_test {

using Group = QPalette::ColorGroup;

// Loads a crafted palette file through the "vlrn" search path of a temporary folder.
class PaletteLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("theme")));
        QDir::setSearchPaths(QStringLiteral("vlrn"), {folder.path()});
    }

    void TearDown() override { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); }

    TovikStyle::Palette load(const QByteArray& text)
    {
        QFile file(folder.path() + QStringLiteral("/theme/palette.csv"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        TovikStyle::Palette palette;
        palette.load();
        return palette;
    }

    QTemporaryDir folder;
    QStringList savedPaths;
};

struct QtRoleCase
{
    const char* name;
    QByteArray file;
    QPalette::ColorRole role;
    // Expected colour names for Active, Inactive, Disabled; empty: unchanged from the initial
    // palette; "invalid": an invalid colour.
    const char* active;
    const char* inactive;
    const char* disabled;
};

QColor loaderExpectedColour(const char* text, const QColor& initial)
{
    const QString name = QString::fromLatin1(text);
    if (name.isEmpty())
        return initial;
    if (name == QLatin1String("invalid"))
        return QColor();
    return QColor(name);
}

TEST_F(PaletteLoader, QtRolesFromCraftedFiles)
{
    const QtRoleCase cases[] = {
        {"defined name", "#ff0000, signal\nText, signal\n", QPalette::Text, "#ff0000", "#ff0000",
         "#ff0000"},
        {"third column overrides only Disabled", "Text, #102030, #405060\n", QPalette::Text,
         "#102030", "#102030", "#405060"},
        {"keyword when the name is not defined", "Text, green\n", QPalette::Text, "#008000",
         "#008000", "#008000"},
        {"own definition above the role line", "#36dd42, green\nText, green\n", QPalette::Text,
         "#36dd42", "#36dd42", "#36dd42"},
        {"definition below the role line is not seen", "Text, green\n#36dd42, green\n",
         QPalette::Text, "#008000", "#008000", "#008000"},
        {"first definition wins", "#111111, c\n#222222, c\nText, c\n", QPalette::Text, "#111111",
         "#111111", "#111111"},
        {"later role line wins", "Text, #010101\nText, #020202\n", QPalette::Text, "#020202",
         "#020202", "#020202"},
        {"comma without blank is one column", "Text,#102030\n", QPalette::Text, "", "", ""},
        {"comma and tab splits", "Text,\t#102030\n", QPalette::Text, "#102030", "#102030",
         "#102030"},
        {"empty columns are dropped", "Text, , #102030\n", QPalette::Text, "#102030", "#102030",
         "#102030"},
        {"comment line", "#Text,no-blank-so-one-part\n# just a remark\nText, #0a0b0c\n",
         QPalette::Text, "#0a0b0c", "#0a0b0c", "#0a0b0c"},
        {"unparsable colour skips its column", "Text, nonsense, #405060\n", QPalette::Text, "", "",
         "#405060"},
        {"defined name with a bad colour sets an invalid colour", "#zzzzzz, broken\nBase, broken\n",
         QPalette::Base, "invalid", "invalid", "invalid"},
        {"columns beyond the third are ignored", "Link, #111111, #222222, #333333\n",
         QPalette::Link, "#111111", "#111111", "#222222"},
        {"placeholder text cannot be set", "PlaceholderText, #123456\n", QPalette::PlaceholderText,
         "", "", ""},
        {"names are case-sensitive", "text, #123456\n", QPalette::Text, "", "", ""},
        {"empty lines are skipped", "\n\nWindow, #abcdef\n\n", QPalette::Window, "#abcdef",
         "#abcdef", "#abcdef"},
    };
    const QPalette initial;
    for (const auto& c : cases) {
        const TovikStyle::Palette palette = load(c.file);
        const QColor initialColours[] = {initial.color(QPalette::Active, c.role),
                                         initial.color(QPalette::Inactive, c.role),
                                         initial.color(QPalette::Disabled, c.role)};
        const Group groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
        const char* expected[] = {c.active, c.inactive, c.disabled};
        for (int g = 0; g < 3; ++g) {
            const QColor want = loaderExpectedColour(expected[g], initialColours[g]);
            const QColor got = palette.color(groups[g], c.role);
            EXPECT_EQ(got.isValid(), want.isValid()) << c.name << " group " << g;
            if (want.isValid())
                EXPECT_EQ(got.name(QColor::HexArgb), want.name(QColor::HexArgb))
                    << c.name << " group " << g;
        }
    }
}

TEST_F(PaletteLoader, CustomRolesFromCraftedFiles)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        TovikStyle::ColourRole role;
        const char* active;
        const char* disabled;
    };
    const Case cases[] = {
        {"all groups", "Positive, #010203\n", TovikStyle::Positive, "#010203", "#010203"},
        {"disabled column", "Negative, #e83434, #141414\n", TovikStyle::Negative, "#e83434",
         "#141414"},
        {"bad second column, defined third", "#abcdef, nc\nBackText, notacolour, nc\n",
         TovikStyle::BackText, "", "#abcdef"},
        {"unknown role", "Positiv, #010203\n", TovikStyle::Positive, "", ""},
        {"case-sensitive", "positive, #010203\n", TovikStyle::Positive, "", ""},
    };
    for (const auto& c : cases) {
        const TovikStyle::Palette palette = load(c.file);
        const QColor active = palette.customColour(QPalette::Active, c.role);
        const QColor inactive = palette.customColour(QPalette::Inactive, c.role);
        const QColor disabled = palette.customColour(QPalette::Disabled, c.role);
        if (*c.active) {
            EXPECT_EQ(active, QColor(c.active)) << c.name;
            EXPECT_EQ(inactive, QColor(c.active)) << c.name;
        } else {
            EXPECT_FALSE(active.isValid()) << c.name;
            EXPECT_FALSE(inactive.isValid()) << c.name;
        }
        if (*c.disabled)
            EXPECT_EQ(disabled, QColor(c.disabled)) << c.name;
        else
            EXPECT_FALSE(disabled.isValid()) << c.name;
    }
}

TEST_F(PaletteLoader, UnknownNamesAndCommentsChangeNothing)
{
    const TovikStyle::Palette palette =
        load("# a comment\nUnknown, #123456\nPlaceholderText, #123456\nNoRole, #123456\n"
             "a,b\n#only-one-part\n");
    EXPECT_EQ(static_cast<const QPalette&>(palette), QPalette());
    for (int role = 0; role < TovikStyle::ColourRoleCount; ++role)
        EXPECT_FALSE(
            palette.customColour(QPalette::Active, TovikStyle::ColourRole(role)).isValid());
}

TEST_F(PaletteLoader, MissingFileKeepsTheInitialValues)
{
    QDir::setSearchPaths(QStringLiteral("vlrn"), {folder.path() + QStringLiteral("/nowhere")});
    TovikStyle::Palette palette;
    palette.load();
    EXPECT_EQ(static_cast<const QPalette&>(palette), QPalette());
    EXPECT_FALSE(palette.customColour(QPalette::Disabled, TovikStyle::Back).isValid());
}

TEST_F(PaletteLoader, CurrentGroupReadsTheActiveEntries)
{
    const TovikStyle::Palette palette = load("Back, #0000ff, #00ff00\n");
    EXPECT_EQ(palette.customColour(QPalette::Current, TovikStyle::Back), QColor("#0000ff"));
    EXPECT_FALSE(palette.customColour(QPalette::All, TovikStyle::Back).isValid());
}

} // namespace palette_loader_test
