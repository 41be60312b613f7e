#include "widgets/theme_brushes.h"
#include "widgets/theme_fonts.h"
#include "widgets/theme_icons.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ThemeIconSuffix, EveryModeAndState)
{
    const struct
    {
        QIcon::Mode mode;
        QIcon::State state;
        const char* suffix;
    } cases[] = {
        {QIcon::Normal, QIcon::Off, ""},
        {QIcon::Normal, QIcon::On, "_active"},
        {QIcon::Disabled, QIcon::Off, "_disabled"},
        {QIcon::Disabled, QIcon::On, "_active_disabled"},
        {QIcon::Active, QIcon::Off, ""},
        {QIcon::Active, QIcon::On, ""},
        {QIcon::Selected, QIcon::Off, "_selected"},
        {QIcon::Selected, QIcon::On, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(themeIconSuffix(c.mode, c.state), QString::fromLatin1(c.suffix))
            << c.mode << " " << c.state;
}

// Icon files in a temporary folder searched through "vlrn".
class ThemeIconFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = QDir::searchPaths(QStringLiteral("vlrn"));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("icons")));
        QDir::setSearchPaths(QStringLiteral("vlrn"), {folder.path()});
    }
    void TearDown() override { QDir::setSearchPaths(QStringLiteral("vlrn"), saved); }

    // A 16 × 16 square filled with colour.
    void write(const QString& file, const char* colour)
    {
        QFile out(folder.path() + QStringLiteral("/icons/") + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                             "<rect width=\"16\" height=\"16\" fill=\"") +
                  colour + "\"/></svg>");
    }

    static QColor centre(const QIcon& icon, QIcon::Mode mode, QIcon::State state)
    {
        return icon.pixmap(QSize(16, 16), mode, state).toImage().pixelColor(8, 8);
    }

    QTemporaryDir folder;
    QStringList saved;
};

TEST_F(ThemeIconFiles, OnlyExistingVariantsAreAdded)
{
    write(QStringLiteral("lamp.svg"), "#ff0000");
    write(QStringLiteral("lamp_disabled.svg"), "#0000ff");
    write(QStringLiteral("plain.svg"), "#00ff00");

    const QIcon both =
        createThemeIcon(u"lamp", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
    EXPECT_EQ(centre(both, QIcon::Normal, QIcon::Off), QColor("#ff0000"));
    EXPECT_EQ(centre(both, QIcon::Disabled, QIcon::Off), QColor("#0000ff"));

    // Only the plain file: the disabled look is Qt's own, not a file's colour.
    const QIcon plain =
        createThemeIcon(u"plain", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
    EXPECT_FALSE(plain.isNull());
    EXPECT_EQ(centre(plain, QIcon::Normal, QIcon::Off), QColor("#00ff00"));
    EXPECT_NE(centre(plain, QIcon::Disabled, QIcon::Off), QColor("#00ff00"));

    // Pairs without a suffix look for the plain file; pairs with one need their own file.
    EXPECT_FALSE(createThemeIcon(u"plain", {{QIcon::Active, QIcon::Off}}).isNull());
    EXPECT_FALSE(createThemeIcon(u"plain", {{QIcon::Selected, QIcon::On}}).isNull());
    EXPECT_TRUE(createThemeIcon(u"plain", {{QIcon::Normal, QIcon::On}}).isNull());
    EXPECT_TRUE(createThemeIcon(u"missing", {{QIcon::Normal, QIcon::Off}}).isNull());
}

TEST_F(ThemeIconFiles, TintedIconTakesButtonAndButtonText)
{
    write(QStringLiteral("mark.svg"), "#808080");
    QPalette palette;
    palette.setColor(QPalette::Button, QColor("#ff0000"));
    palette.setColor(QPalette::ButtonText, QColor("#0000ff"));
    const QIcon icon = tintedThemeIcon(themeIconPath(QStringLiteral("mark")), palette, 16);
    EXPECT_EQ(themeIconPath(QStringLiteral("mark")), QStringLiteral("vlrn:/icons/mark.svg"));
    EXPECT_EQ(centre(icon, QIcon::Normal, QIcon::Off), QColor("#ff0000"));
    EXPECT_EQ(centre(icon, QIcon::Normal, QIcon::On), QColor("#0000ff"));
}

// The shipped "checkmark" marks a task or item not done yet by an empty ring and a done one by a
// filled disc with its tick (the Home tab's suggestions, checklists, checked lists): a tick on both
// made a new project's open suggestions read as done.
TEST(ShippedCheckmark, OnlyTheDoneStateShowsATick)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    for (const QString theme : {QStringLiteral(":/dark"), QStringLiteral(":/light")}) {
        QDir::setSearchPaths(QStringLiteral("vlrn"), {theme, QStringLiteral(":/")});
        const QIcon icon =
            createThemeIcon(u"checkmark", {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
        const QImage open = icon.pixmap(QSize(48, 48), QIcon::Normal, QIcon::Off).toImage();
        const QImage done = icon.pixmap(QSize(48, 48), QIcon::Normal, QIcon::On).toImage();
        ASSERT_EQ(open.size(), QSize(48, 48)) << theme.toStdString();
        // The tick's corner lies at (11, 15.5) of the 24-unit drawing, the ring's top at (12, 3).
        EXPECT_EQ(open.pixelColor(22, 31).alpha(), 0) << theme.toStdString();
        EXPECT_GT(open.pixelColor(24, 6).alpha(), 0) << theme.toStdString();
        EXPECT_EQ(done.pixelColor(22, 31), QColor(Qt::white)) << theme.toStdString();
    }
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

TEST(TintPixmap, KeepsEachPixelsAlpha)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(200, 100, 50, 0));
    image.setPixel(2, 0, qRgba(0, 0, 0, 255));
    const QImage tinted = tintPixmap(QPixmap::fromImage(image), QColor(0, 128, 255, 40))
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(tinted.pixel(0, 0), qRgba(0, 128, 255, 255));
    EXPECT_EQ(qAlpha(tinted.pixel(1, 0)), 0);
    EXPECT_EQ(tinted.pixel(2, 0), qRgba(0, 128, 255, 255));
}

TEST(ColourSwatch, RoundSwatchOfTheColour)
{
    const QImage image = colourSwatchPixmap(nullptr, QColor("#00ff00"), 16)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(8, 8), QColor("#00ff00"));
    // Outside the circle.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0);
    const QIcon icon = colourSwatchIcon(nullptr, QColor("#00ff00"), 16);
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor("#00ff00"));
}

QColor hatchTexturePixel(const QBrush& brush, int x, int y)
{
    return brush.texture().toImage().pixelColor(x, y);
}

TEST(HatchBrush, DiagonalBandsOnASquareOfTwiceN)
{
    const QColor red("#ff0000"), blue("#0000ff");
    const QBrush filled = hatchBrush(8, red, blue, 1.0);
    ASSERT_EQ(filled.texture().size(), QSize(16, 16));
    // Pixel centres: x + y + 1 below 8 or between 16 and 24 is background, else a stripe.
    EXPECT_EQ(hatchTexturePixel(filled, 2, 2), red);
    EXPECT_EQ(hatchTexturePixel(filled, 6, 6), blue);
    EXPECT_EQ(hatchTexturePixel(filled, 10, 10), red);
    EXPECT_EQ(hatchTexturePixel(filled, 14, 14), blue);
    EXPECT_EQ(hatchTexturePixel(filled, 15, 1), red);
    EXPECT_EQ(hatchTexturePixel(filled, 1, 9), blue);

    const QBrush stripes = hatchBrush(8, red, QColor(), 1.0);
    EXPECT_EQ(hatchTexturePixel(stripes, 2, 2).alpha(), 0);
    EXPECT_EQ(hatchTexturePixel(stripes, 6, 6), red);
    EXPECT_EQ(hatchTexturePixel(stripes, 10, 10).alpha(), 0);

    const QBrush sharp = hatchBrush(5, red, blue, 2.0);
    EXPECT_EQ(sharp.texture().size(), QSize(20, 20));
    EXPECT_DOUBLE_EQ(sharp.texture().devicePixelRatio(), 2.0);
}

TEST(HatchBrush, NoSquareGivesNoBrush)
{
    const struct
    {
        int n;
        double ratio;
    } cases[] = {{0, 1.0}, {-3, 1.0}, {4, 0.0}, {4, -1.0}, {1, 0.1}};
    for (const auto& c : cases) {
        const QBrush brush = hatchBrush(c.n, Qt::red, Qt::blue, c.ratio);
        EXPECT_EQ(brush.style(), Qt::NoBrush) << c.n << " " << c.ratio;
        EXPECT_TRUE(brush.texture().isNull()) << c.n << " " << c.ratio;
    }
    EXPECT_TRUE(colourSwatchPixmap(nullptr, Qt::red, 0).isNull());
    EXPECT_TRUE(colourSwatchPixmap(nullptr, Qt::red, -2).isNull());
}

TEST(StatusBrush, KindsOfStatus)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    const TovikStyle style;
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
    const QPalette application = QApplication::palette();
    const QColor positive("#36DD42");

    const QBrush solid = statusBrush(&style, 1, 1.0);
    EXPECT_EQ(solid.style(), Qt::SolidPattern);
    EXPECT_EQ(solid.color(), positive);

    const QBrush hatched = statusBrush(&style, 2, 1.0);
    ASSERT_EQ(hatched.texture().size(), QSize(16, 16));
    EXPECT_EQ(hatchTexturePixel(hatched, 2, 2), positive);
    EXPECT_EQ(hatchTexturePixel(hatched, 6, 6), application.color(QPalette::AlternateBase));

    const QBrush text = statusBrush(&style, 3, 1.0);
    EXPECT_EQ(hatchTexturePixel(text, 2, 2), application.color(QPalette::Text));

    for (int kind : {0, 4, -1})
        EXPECT_EQ(statusBrush(&style, kind, 1.0).style(), Qt::NoBrush) << kind;
    // Any other style: the application palette's Highlight stands in for Positive.
    EXPECT_EQ(statusBrush(nullptr, 1, 1.0).color(), application.color(QPalette::Highlight));
}

TEST(DisplayColour, OnlyExactTransparentIsReplaced)
{
    const QColor alternate = QApplication::palette().color(QPalette::AlternateBase);
    EXPECT_EQ(displayColour(QColor(Qt::transparent)), alternate);
    EXPECT_EQ(displayColour(QColor(255, 0, 0, 0)), QColor(255, 0, 0, 0));
    EXPECT_EQ(displayColour(QColor("#123456")), QColor("#123456"));
    EXPECT_FALSE(displayColour(QColor()).isValid());
}

TEST(TextFonts, SizesAndWeightFollowTheApplicationFont)
{
    const QFont saved = QApplication::font();
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(13.3);
    base.setItalic(true);
    QApplication::setFont(base);
    const struct
    {
        QFont font;
        int pointSize;
        int weight;
    } cases[] = {{titleFont(), 24, 25},
                 {headingFont(), 15, QFont::Normal},
                 {detailFont(), 12, QFont::Normal}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.font.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(c.font.pointSize(), c.pointSize);
        EXPECT_EQ(c.font.weight(), c.weight);
        EXPECT_TRUE(c.font.italic());
    }
    QApplication::setFont(saved);
}

} // namespace
