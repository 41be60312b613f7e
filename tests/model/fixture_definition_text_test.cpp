#include "definition_test_support.h"

#include "model/fixture_definition_text.h"
#include "model/hue_table.h"

#include <QBuffer>

using namespace DefinitionTest;

namespace {

const char* const allKeywords[] = {
    "//",           "version",     "count",      "fixture",       "manuid",    "modelid",
    "modeid",       "estaid",      "rdmmodelid", "rdmmodeid",     "rdmkey",    "aliasid",
    "uuid",         "class",       "standard",   "element",       "hidden",    "dimensions",
    "elementcount", "dimmercurve", "output",     "patchgroup",    "parameter", "movement",
    "deflection",   "offset",      "default",    "highlight",     "crossfade", "type",
    "range",        "geometry",    "patchmap",   "constant",      "shape",     "invert_intensity",
    "white_mode",   "personality", "generator",  "hueparams",     "huetable",  "huewhite",
    "duplicate",    "name",        "yoke",       "patchdirection"};

QByteArray writtenBytes(const std::function<bool(QIODevice*)>& write, bool* result = nullptr)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    const bool ok = write(&device);
    if (result)
        *result = ok;
    return bytes;
}

HueTable sampleHueTable(std::uint32_t function, const QString& name, std::uint8_t white, int salt)
{
    HueTable t;
    t.functionNumber = function;
    t.name = name;
    t.whiteLevel = white;
    for (std::size_t i = 0; i < HueTable::stepCount; ++i)
        t.steps[i] = static_cast<std::uint8_t>((i * 7 + std::size_t(salt)) & 0xFF);
    return t;
}

} // namespace

TEST(FixtureDefinitionTextTest, KeywordTableBothWays)
{
    for (int i = 0; i < FixtureKeywordCount; ++i) {
        EXPECT_EQ(fixtureKeywordText(i), QLatin1String(allKeywords[i])) << i;
        EXPECT_EQ(fixtureKeywordIndex(QLatin1String(allKeywords[i])), i) << i;
    }
    EXPECT_EQ(fixtureKeywordIndex(QStringLiteral("Fixture")), -1);
    EXPECT_EQ(fixtureKeywordIndex(QStringLiteral("fixture ")), -1);
    EXPECT_EQ(fixtureKeywordIndex(QString()), -1);
    EXPECT_TRUE(fixtureKeywordText(46).isEmpty());
    EXPECT_TRUE(fixtureKeywordText(-1).isEmpty());
}

TEST(FixtureDefinitionTextTest, WriteKeywordLineBytes)
{
    bool ok = false;
    const QByteArray line = writtenBytes(
        [](QIODevice* d) { return writeKeywordLine(d, KeywordFixture, QStringLiteral("Lüster")); },
        &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(line, QByteArray("fixture = L\xc3\xbc"
                               "ster\n"));
    EXPECT_EQ(
        writtenBytes([](QIODevice* d) { return writeKeywordLine(d, 45, QStringLiteral("x")); }),
        QByteArray("patchdirection = x\n"));

    const QByteArray refused = writtenBytes(
        [](QIODevice* d) { return writeKeywordLine(d, 46, QStringLiteral("x")); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(refused.isEmpty());

    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(writeKeywordLine(&readOnly, KeywordName, QStringLiteral("x")));
}

TEST(FixtureDefinitionTextTest, VocabulariesAndTheirInvalidValues)
{
    const char* const classes[] = {"unknown", "conventional", "accessory", "controller",
                                   "led",     "spot",         "wash",      "mirror",
                                   "media",   "dali",         "fountain",  "orlume"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(modelClassFromText(QLatin1String(classes[i])), i);
        EXPECT_EQ(modelClassText(i), QLatin1String(classes[i]));
    }
    const char* const curves[] = {"linear",     "nondim", "prewarm5", "prewarm10",
                                  "accelerate", "brake",  "damped",   "squarelaw"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(dimmerCurveFromText(QLatin1String(curves[i])), i);
        EXPECT_EQ(dimmerCurveText(i), QLatin1String(curves[i]));
    }
    const char* const types[] = {"ltp8bit", "htp8bit", "ltp16bit", "htp16bit"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parameterTypeFromText(QLatin1String(types[i])), i);
        EXPECT_EQ(parameterTypeText(i), QLatin1String(types[i]));
    }
    EXPECT_EQ(elementShapeFromText(QStringLiteral("square")), 0);
    EXPECT_EQ(elementShapeFromText(QStringLiteral("circular")), 1);
    EXPECT_EQ(elementShapeText(1), QStringLiteral("circular"));

    // Unknown and differently cased words give the value after the last word.
    EXPECT_EQ(modelClassFromText(QStringLiteral("Spot")), 12);
    EXPECT_EQ(dimmerCurveFromText(QStringLiteral("log")), 8);
    EXPECT_EQ(parameterTypeFromText(QStringLiteral("LTP8BIT")), 4);
    EXPECT_EQ(elementShapeFromText(QStringLiteral("round")), 2);
    EXPECT_EQ(whiteModeFromText(QStringLiteral("Additive")), 3);
    EXPECT_TRUE(modelClassText(12).isEmpty());

    EXPECT_EQ(whiteModeWord(1), QStringLiteral("subtractive"));
    EXPECT_EQ(crossfadeWord(0), QStringLiteral("linear"));
    EXPECT_EQ(crossfadeWord(1), QStringLiteral("snap"));
    EXPECT_TRUE(crossfadeWord(2).isEmpty());
    EXPECT_EQ(patchGroupWord(0), QStringLiteral("intensity"));
    EXPECT_EQ(patchGroupWord(1), QStringLiteral("fixture"));
    EXPECT_TRUE(patchGroupWord(2).isEmpty());
    EXPECT_EQ(rangeMarkerWord(1), QStringLiteral("CENTRE"));
    EXPECT_TRUE(rangeMarkerWord(3).isEmpty());
    EXPECT_EQ(movementWord(2), QStringLiteral("spin>"));
    EXPECT_EQ(movementWord(10), QStringLiteral("scan"));
    EXPECT_TRUE(movementWord(11).isEmpty());
    EXPECT_EQ(functionClassLetter(0), QStringLiteral("i"));
    EXPECT_EQ(functionClassLetter(7), QStringLiteral("a"));
    EXPECT_TRUE(functionClassLetter(8).isEmpty());
    EXPECT_EQ(functionClassLetter(9), QStringLiteral("ipcbsmla"));
}

// The block is built here from the format's own description, independent of the writer.
TEST(FixtureDefinitionTextTest, HueBlockBytes)
{
    const std::vector<HueTable> tables = {
        sampleHueTable(hueTable0, QStringLiteral("Red"), 255, 0),
        sampleHueTable(hueTable0 + 1, QStringLiteral("Green"), 0, 3)};
    bool ok = false;
    const QByteArray block =
        writtenBytes([&](QIODevice* d) { return writeHueBlock(d, tables); }, &ok);
    ASSERT_TRUE(ok);
    QByteArray expected = "huewhite = 255, 0\n\nhuetable = ";
    for (std::size_t i = 0; i < HueTable::stepCount; ++i) {
        expected +=
            QByteArray::number(tables[0].steps[i]) + ',' + QByteArray::number(tables[1].steps[i]);
        expected += i + 1 < HueTable::stepCount ? "\\\n" : "\n";
    }
    EXPECT_EQ(block, expected);

    const QByteArray none =
        writtenBytes([](QIODevice* d) { return writeHueBlock(d, std::vector<HueTable>()); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(none.isEmpty());
}

TEST(FixtureDefinitionTextTest, HueBlocksReadBack)
{
    for (int count : {1, 2, 10}) {
        std::vector<HueTable> tables;
        QStringList names;
        for (int i = 0; i < count; ++i) {
            tables.push_back(sampleHueTable(hueTable0 + std::uint32_t(i),
                                            QStringLiteral("c%1").arg(i), std::uint8_t(250 - i),
                                            i * 11));
            names << tables.back().name;
        }
        QStringList lines = header();
        lines << QStringLiteral("hueparams = ") + names.join(QLatin1Char(','));
        const QByteArray block =
            writtenBytes([&](QIODevice* d) { return writeHueBlock(d, tables); });
        const FixtureParseResult result =
            parseBytes(lines.join(QLatin1Char('\n')).toUtf8() + "\n" + block, testParams());
        ASSERT_TRUE(result.error.isEmpty()) << count << ": " << result.error.toStdString();
        EXPECT_EQ(result.model.hueTables(), tables) << count;
    }
}

// The alias file's lines in their order, as the library writes them.
TEST(FixtureDefinitionTextTest, AliasLinesReadBack)
{
    FixtureModel base;
    base.spec().key = FixtureModelKey(17, 12, 3);
    base.spec().modelClass = 4;
    base.spec().name = QStringLiteral("Base");
    base.spec().elementWidth = 200;
    base.spec().elementHeight = 200;
    FixtureModelElement element;
    element.name = QStringLiteral("Head");
    base.setElements({element});

    const QUuid uuid(QStringLiteral("{0b1c2d3e-4f50-4617-8293-a4b5c6d7e8f9}"));
    const std::uint16_t width = 605, height = 451;
    const QByteArray text = writtenBytes([&](QIODevice* d) {
        return writeKeywordLine(d, KeywordFixture, QStringLiteral("Stage Par")) &&
               writeKeywordLine(d, KeywordAliasId, base.spec().key.toString()) &&
               writeKeywordLine(d, KeywordUuid, uuid.toString()) &&
               writeKeywordLine(d, KeywordDimensions,
                                QStringLiteral("%1x%2").arg(width / 10).arg(height / 10)) &&
               writeKeywordLine(d, KeywordShape, elementShapeText(0));
    });
    EXPECT_EQ(text, QByteArray("fixture = Stage Par\naliasid = fmk:17/12/3\n"
                               "uuid = {0b1c2d3e-4f50-4617-8293-a4b5c6d7e8f9}\n"
                               "dimensions = 60x45\nshape = square\n"));

    FixtureLibraryParser::ParseFixtureModelParams params = testParams();
    params.findModel = [&](const FixtureModelKey& key) {
        return key == base.spec().key ? &base : nullptr;
    };
    const FixtureParseResult result = parseBytes(text, params);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const FixtureModelSpec& spec = result.model.spec();
    EXPECT_EQ(spec.name, QStringLiteral("Stage Par"));
    EXPECT_EQ(spec.uuid, uuid);
    EXPECT_EQ(spec.elementWidth, 600);
    EXPECT_EQ(spec.elementHeight, 450);
    EXPECT_EQ(spec.elementShape, 0);
    EXPECT_EQ(spec.key, FixtureModelKey::aliasKey());
    ASSERT_EQ(result.model.elements().size(), 1u);
    EXPECT_EQ(result.model.elements()[0].name, QStringLiteral("Head"));
}
