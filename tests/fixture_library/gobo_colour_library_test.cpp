#include "fixture_library/gobo_colour_library.h"

#include "support/kind_table_database.h"
#include "support/test_files.h"

#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/well_known_function.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/io/file_archive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class GoboColourLibraryTest : public ::testing::Test
{
protected:
    QString folder(const QString& name) const { return root.path() + QLatin1Char('/') + name; }

    void writeColours(const QString& name, const QByteArray& text) const
    {
        TestFiles::writeFile(folder(name) + QStringLiteral("/fixtures/colours.txt"), text);
    }

    // A gobo file of one colour and size.
    void writeGobo(const QString& name, const QString& fileName, QRgb colour, int size = 64) const
    {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        TestFiles::writeFile(folder(name) + QStringLiteral("/gobos/") + fileName, bytes);
    }

    QTemporaryDir root;
    GoboColourLibrary library;
};

QRgb pixelOf(const QPixmap& pixmap, int x, int y)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

} // namespace

TEST_F(GoboColourLibraryTest, ColourListsFirstDefinitionWinsAndBadLinesAreSkipped)
{
    writeColours(QStringLiteral("a"), "Warm White, 255, 244, 229\n"
                                      "Warm White, 1, 2, 3\n"
                                      "Too Red,300,0,0\n"
                                      "  Spaced  ,  10 , 20 ,30  \n"
                                      "no numbers\n"
                                      "Short, 1, 2\n"
                                      "Twin, 255, 244, 229\n"
                                      "Four digits, 1000, 0, 0\n");
    EXPECT_TRUE(library.loadColours(folder(QStringLiteral("a"))));
    EXPECT_FALSE(library.loadColours(folder(QStringLiteral("missing"))));
    EXPECT_EQ(library.colour(QStringLiteral("Warm White")), QColor(255, 244, 229));
    EXPECT_EQ(library.colours().count(QStringLiteral("Too Red")), 0u);
    EXPECT_EQ(library.colours().count(QStringLiteral("Four digits")), 0u);
    // White space before the comma stays part of the name.
    EXPECT_EQ(library.colour(QStringLiteral("Spaced  ")), QColor(10, 20, 30));
    EXPECT_EQ(library.colours().size(), 3u);
    // A later name of the same colour takes the reverse lookup.
    EXPECT_EQ(library.colourName(RGBData::fromRgb(255, 244, 229)), "Twin");
    EXPECT_EQ(library.colourName(RGBData::fromRgb(1, 2, 3)), "");
    // Not listed: Qt's named colours.
    EXPECT_EQ(library.colour(QStringLiteral("red")), QColor(255, 0, 0));
    EXPECT_FALSE(library.colour(QStringLiteral("nocolour")).isValid());
}

TEST_F(GoboColourLibraryTest, DescribeColour)
{
    writeColours(QStringLiteral("a"), "Warm White, 255, 244, 229\n");
    library.loadColours(folder(QStringLiteral("a")));
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {{"Warm White", "Warm White - rgb(255,244,229)"},
                 {"#fff4e5", "Warm White - rgb(255,244,229)"},
                 {"#102030", "rgb(16,32,48)"},
                 {"red", "red - rgb(255,0,0)"},
                 {"Gobo wheel", "Gobo wheel"},
                 {"", ""}};
    for (const auto& entry : cases)
        EXPECT_EQ(library.describeColour(QString::fromLatin1(entry.name)),
                  QString::fromLatin1(entry.text))
            << entry.name;
}

TEST_F(GoboColourLibraryTest, GobosAreScaledFilteredAndTheLastFolderWins)
{
    writeGobo(QStringLiteral("a"), QStringLiteral("star.png"), qRgb(255, 0, 0));
    writeGobo(QStringLiteral("a"), QStringLiteral("closed.png"), qRgb(1, 1, 1));
    writeGobo(QStringLiteral("a"), QStringLiteral("_mark.png"), qRgb(1, 1, 1));
    writeGobo(QStringLiteral("a"), QStringLiteral(".hidden.two.png"), qRgb(1, 1, 1));
    writeGobo(QStringLiteral("a"), QStringLiteral("dots.big.png"), qRgb(0, 255, 0));
    TestFiles::writeFile(folder(QStringLiteral("a")) + QStringLiteral("/gobos/broken.png"),
                         "no png");
    writeGobo(QStringLiteral("b"), QStringLiteral("star.png"), qRgb(0, 0, 255), 200);
    writeGobo(QStringLiteral("c"), QStringLiteral("star.png"), qRgb(9, 9, 9));
    library.initialise(folder(QStringLiteral("a")), folder(QStringLiteral("b")),
                       folder(QStringLiteral("c")));
    // Order a, c, b: b's star wins.
    const QPixmap& star = library.goboPixmap(QStringLiteral("star"));
    ASSERT_FALSE(star.isNull());
    EXPECT_EQ(star.size(), QSize(128, 128));
    EXPECT_EQ(pixelOf(star, 10, 10), qRgb(0, 0, 255));
    EXPECT_FALSE(library.goboPixmap(QStringLiteral("dots")).isNull());
    for (const char* name : {"closed", "_mark", "", "broken", "dots.big", "none"})
        EXPECT_TRUE(library.goboPixmap(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_FALSE(library.goboPixmap(QStringLiteral("open")).isNull());
    EXPECT_FALSE(library.loadGobos(folder(QStringLiteral("missing"))));
    EXPECT_FALSE(library.loadGobos(QString()));

    library.rescanGobos(QString());
    EXPECT_TRUE(library.goboPixmap(QStringLiteral("open")).isNull());
    EXPECT_FALSE(library.goboPixmap(QStringLiteral("star")).isNull());
}

TEST_F(GoboColourLibraryTest, RotationVariantsAreDrawnOnceAndCached)
{
    writeGobo(QStringLiteral("a"), QStringLiteral("star.png"), qRgba(0, 0, 0, 0));
    library.initialise(folder(QStringLiteral("a")), QString(), QString());
    const QPixmap& plain = library.goboPixmap(QStringLiteral("star"));
    for (const char* suffix : {" <>", " >>", " <<"}) {
        const QString name = QStringLiteral("star") + QLatin1String(suffix);
        const QPixmap& turned = library.goboPixmap(name);
        ASSERT_FALSE(turned.isNull()) << suffix;
        EXPECT_EQ(turned.size(), plain.size());
        EXPECT_EQ(&library.goboPixmap(name), &turned) << "cached";
        // The overlay shows where the plain gobo is clear.
        const QImage image = turned.toImage().convertToFormat(QImage::Format_ARGB32);
        int shown = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                shown += qAlpha(image.pixel(x, y)) != 0;
        EXPECT_GT(shown, 100) << suffix;
    }
    EXPECT_EQ(qAlpha(pixelOf(library.goboPixmap(QStringLiteral("star >>")), 64, 8)), 255);
    EXPECT_EQ(qAlpha(pixelOf(library.goboPixmap(QStringLiteral("star >>")), 64, 64)), 0);
    EXPECT_TRUE(library.goboPixmap(QStringLiteral("moon <>")).isNull());
    EXPECT_TRUE(library.goboPixmap(QStringLiteral("star<>")).isNull());
    EXPECT_TRUE(library.goboPixmap(QStringLiteral("star <")).isNull());
}

TEST_F(GoboColourLibraryTest, TintedOpenGoboAndTheHalfFlag)
{
    EXPECT_TRUE(library.tintedOpenGobo(Qt::red, false).isNull());
    library.initialise(QString(), QString(), QString());
    const QPixmap tinted = library.tintedOpenGobo(QColor(255, 128, 0), false);
    ASSERT_EQ(tinted.size(), QSize(30, 30));
    const QRgb centre = pixelOf(tinted, 15, 15);
    EXPECT_EQ(qRed(centre), 255);
    EXPECT_EQ(qGreen(centre), 128);
    EXPECT_EQ(qBlue(centre), 0);
    EXPECT_EQ(qAlpha(centre), 255);
    // The corner is outside the open disc: clear stays clear.
    EXPECT_EQ(qAlpha(pixelOf(tinted, 0, 0)), 0);

    const QPixmap half = library.tintedOpenGobo(QColor(255, 255, 255), true);
    EXPECT_EQ(pixelOf(half, 14, 15), qRgba(255, 255, 255, 255));
    EXPECT_EQ(pixelOf(half, 15, 15), qRgba(0, 0, 0, 255));
    EXPECT_EQ(pixelOf(half, 20, 15), qRgba(0, 0, 0, 255));
}

class UsedGobosTest : public KindTableDatabaseTest
{
protected:
    QTemporaryDir root;
};

TEST_F(UsedGobosTest, OnlyHeldGobosWithPlainNamesAreWritten)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    QDir().mkpath(root.path() + QStringLiteral("/gobos"));
    for (const char* name : {"star", "moon", "back\\slash"})
        image.save(root.path() + QStringLiteral("/gobos/") + QLatin1String(name) +
                   QStringLiteral(".png"));
    GoboColourLibrary library;
    library.initialise(root.path(), QString(), QString());
    ASSERT_FALSE(library.goboPixmap(QStringLiteral("back\\slash")).isNull());

    edit([&] {
        auto element = Archive::ObjectPtr<FixtureElement>::create();
        element->setRangeNames({{{FunctionGobo, 0}, QStringLiteral("star")},
                                {{FunctionGobo, 1}, QStringLiteral("x..y")},
                                {{FunctionGobo2, 2}, QStringLiteral("back\\slash")},
                                {{FunctionIntensity, 0}, QStringLiteral("moon")}});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureElement>(), id, element, dbId);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        FixtureModelElement modelElement;
        Parameter gobo2;
        gobo2.ranges.push_back(ParamRange(0, 10, QStringLiteral("open")));
        gobo2.ranges.push_back(ParamRange(11, 20, QStringLiteral("comet")));
        modelElement.parameters[FunctionGobo2] = gobo2;
        model->setElements({modelElement});
        id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), id, model, dbId);
    });

    const QString path = root.path() + QStringLiteral("/used.tar");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive archive;
    ASSERT_TRUE(archive.openWriter(&file, FileArchive::Tar));
    library.writeUsedGobos(archive, QStringLiteral("gobos"));
    ASSERT_TRUE(archive.close());
    file.close();

    QStringList entries;
    ASSERT_TRUE(FileArchive::listEntries(path, entries, FileArchive::Tar));
    // "moon" is named for intensity only, "comet" and "x..y" have no gobo, "back\slash" is no
    // plain name.
    EXPECT_EQ(entries, QStringList({"gobos/open.png", "gobos/star.png"}));
}
