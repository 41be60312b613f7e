// The fixture template file format: the exact written layout, the sources, the stream versions
// and malformed input.
#include "fixture_template_test_support.h"

#include "fixture_library/fixture_template_tags.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace TemplateTest;
using Builder = FixtureTemplateBuilder;

namespace {

const QUuid stripUuid(QStringLiteral("{00000011-0000-4000-8000-000000000011}"));

// A 4 x 2 strip of the RGB type from the top-right corner, patched in pairs.
FixtureTemplateParameters strip()
{
    FixtureTemplateParameters parameters;
    parameters.sourceKey = LibraryTest::rgbKey;
    parameters.uuid = stripUuid;
    parameters.name = QStringLiteral("Strip");
    parameters.elementName = QStringLiteral("Cell");
    parameters.elementWidth = 10;
    parameters.elementHeight = 10;
    parameters.gapHorizontal = 5;
    parameters.array.setSize(4, 2);
    parameters.array.setStartCorner(1);
    parameters.array.setOrder(2);
    parameters.spacing = 4;
    parameters.patchMode = FixtureTemplateParameters::ElementsPerPointGiven;
    parameters.elementsPerPoint = 2;
    parameters.pointCount = 4;
    return parameters;
}

QByteArray templateText(const QByteArray& rootAttributes, const QByteArray& body,
                        const QByteArray& prolog = "<?StreamVersion 3?>\n")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog + "<FixtureTemplate " +
           rootAttributes + ">\n" + body + "</FixtureTemplate>\n";
}

using FixtureTemplateXmlTest = FixtureTemplateTest;

TEST_F(FixtureTemplateXmlTest, WritesTheExactLayout)
{
    bool ok = false;
    const QByteArray text = write(strip(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<?StreamVersion 3?>\n"
              "<FixtureTemplate name=\"Strip\" sourceKey=\"fmk:0/13/0\">\n"
              "    <ElementName>Cell</ElementName>\n"
              "    <ElementSize width=\"10\" height=\"10\"/>\n"
              "    <Gap horizontal=\"5\" vertical=\"0\"/>\n"
              "    <ArrayParameters>\n"
              "        <Dimensions width=\"4\" height=\"2\"/>\n"
              "        <Flow startPosition=\"topRight\" direction=\"horizontalParallel\"/>\n"
              "        <ElementCount>8</ElementCount>\n"
              "    </ArrayParameters>\n"
              "    <Patch>\n"
              "        <Spacing>4</Spacing>\n"
              "        <ElementsPerPoint>2</ElementsPerPoint>\n"
              "    </Patch>\n"
              "    <UUID>{00000011-0000-4000-8000-000000000011}</UUID>\n"
              "</FixtureTemplate>\n\n");

    // Optional items stay out when they hold their empty values.
    FixtureTemplateParameters bare = strip();
    bare.elementName.clear();
    bare.gapHorizontal = 0;
    bare.spacing = FixtureTemplateParameters::unset;
    bare.patchMode = 2;
    bare.array.setCellCount(0);
    const QString written = QString::fromUtf8(write(bare));
    for (const char* absent :
         {"ElementName", "Gap", "ElementCount", "Spacing", "ElementsPerPoint", "PointCount"})
        EXPECT_FALSE(written.contains(QLatin1String(absent))) << absent;
    for (const char* present :
         {"<ElementSize", "<ArrayParameters>", "<Dimensions", "<Flow", "<Patch", "<UUID>"})
        EXPECT_TRUE(written.contains(QLatin1String(present))) << present;
}

TEST_F(FixtureTemplateXmlTest, WrittenFilesAreWellFormedForXmllint)
{
    QTemporaryDir folder;
    FixtureTemplateParameters withNullUuid = strip();
    withNullUuid.uuid = QUuid();
    withNullUuid.name = QStringLiteral("A & <B>");
    const QString path = folder.filePath(QStringLiteral("strip.xml"));
    TestFiles::writeFile(path, write(withNullUuid));
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

TEST_F(FixtureTemplateXmlTest, CustomSourcesAreNamedByTheirUuid)
{
    FixtureTemplateParameters parameters = strip();
    parameters.sourceKey = customModel().spec().key;
    ASSERT_EQ(parameters.sourceKey.manuId(), 100);
    QString text = QString::fromUtf8(write(parameters));
    EXPECT_TRUE(text.contains(QStringLiteral("<FixtureTemplate name=\"Strip\" sourceUuid=\"") +
                              customUuid.toString() + QStringLiteral("\">")))
        << text.toStdString();
    Builder builder;
    read(text.toUtf8(), builder);
    EXPECT_EQ(builder.parameters().sourceKey, parameters.sourceKey);

    // An unknown custom type keeps its name and falls back to its key.
    parameters.sourceKey = FixtureModelKey(100, 900, 0);
    text = QString::fromUtf8(write(parameters));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<FixtureTemplate name=\"Strip\" sourceKey=\"fmk:100/900/0\">")));
}

TEST_F(FixtureTemplateXmlTest, ANullUuidIsWrittenAsAFreshOne)
{
    FixtureTemplateParameters parameters = strip();
    parameters.uuid = QUuid();
    Builder first;
    Builder second;
    read(write(parameters), first);
    read(write(parameters), second);
    EXPECT_FALSE(first.parameters().uuid.isNull());
    EXPECT_NE(first.parameters().uuid, second.parameters().uuid);
}

TEST_F(FixtureTemplateXmlTest, ARoundTripKeepsAllButThePatchMode)
{
    const FixtureTemplateParameters original = strip();
    Builder builder;
    const auto result = read(write(original), builder);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    const FixtureTemplateParameters& back = builder.parameters();
    EXPECT_EQ(back.sourceKey, original.sourceKey);
    EXPECT_EQ(back.uuid, original.uuid);
    EXPECT_EQ(back.name, original.name);
    EXPECT_EQ(back.elementName, original.elementName);
    EXPECT_EQ(back.elementWidth, original.elementWidth);
    EXPECT_EQ(back.elementHeight, original.elementHeight);
    EXPECT_EQ(back.gapHorizontal, original.gapHorizontal);
    EXPECT_EQ(back.gapVertical, original.gapVertical);
    EXPECT_EQ(back.array, original.array);
    EXPECT_EQ(back.spacing, original.spacing);
    EXPECT_EQ(back.patchMode, 1u);
    // "ElementsPerPoint" went through the builder's limits: 8 elements need one point.
    EXPECT_EQ(back.elementsPerPoint, 2u);
    EXPECT_EQ(back.pointCount, 4u);
}

TEST_F(FixtureTemplateXmlTest, OlderStreamVersionsScaleSizes)
{
    const QByteArray body = "<ElementSize width=\"5\" height=\"3\"/><Gap horizontal=\"1\"/>\n";
    const struct
    {
        QByteArray prolog;
        std::uint32_t width, height, gap;
    } cases[] = {{"", 50, 30, 10},
                 {"<?StreamVersion 1?>\n", 50, 30, 10},
                 {"<?StreamVersion 2?>\n", 5, 3, 1},
                 {"<?StreamVersion x?>\n", 50, 30, 10}};
    for (const auto& entry : cases) {
        Builder builder;
        EXPECT_TRUE(read(templateText("name=\"T\"", body, entry.prolog), builder).ok);
        EXPECT_EQ(builder.parameters().elementWidth, entry.width) << entry.prolog.toStdString();
        EXPECT_EQ(builder.parameters().elementHeight, entry.height);
        EXPECT_EQ(builder.parameters().gapHorizontal, entry.gap);
    }
    // An unset size stays unset rather than wrapping around.
    Builder withoutSize;
    EXPECT_TRUE(read(templateText("name=\"T\"", "", ""), withoutSize).ok);
    EXPECT_EQ(withoutSize.parameters().elementWidth, FixtureTemplateParameters::unset);
}

TEST_F(FixtureTemplateXmlTest, SourcesResolveByKeyUuidOrLegacyIds)
{
    const QByteArray uuidAttribute = "sourceUuid=\"" + customUuid.toString().toUtf8() + "\"";
    const FixtureModelKey custom = customModel().spec().key;
    const struct
    {
        QByteArray prolog;
        QByteArray attributes;
        FixtureModelKey key;
    } cases[] = {
        {"<?StreamVersion 3?>\n", "sourceKey=\"fmk:0/13/0\"", LibraryTest::rgbKey},
        {"<?StreamVersion 3?>\n", uuidAttribute, custom},
        // Before version 3 the UUID is not read.
        {"<?StreamVersion 2?>\n", uuidAttribute, FixtureModelKey()},
        // In attribute order, the later one wins.
        {"<?StreamVersion 3?>\n", "sourceKey=\"fmk:0/13/0\" " + uuidAttribute, custom},
        {"<?StreamVersion 3?>\n", uuidAttribute + " sourceKey=\"fmk:0/13/0\"", LibraryTest::rgbKey},
        {"", "sourceManuId=\"12\" sourceTypeId=\"133\"", FixtureModelKey(12, 2, 5)},
        {"", "sourceManuId=\"12\" sourceTypeId=\"133\" sourceKey=\"fmk:0/13/0\"",
         LibraryTest::rgbKey},
        {"", "sourceManuId=\"12\"", FixtureModelKey()},
    };
    for (const auto& entry : cases) {
        Builder builder;
        EXPECT_TRUE(read(templateText(entry.attributes, "", entry.prolog), builder).ok);
        EXPECT_EQ(builder.parameters().sourceKey.value(), entry.key.value())
            << entry.attributes.toStdString();
    }
}

TEST_F(FixtureTemplateXmlTest, NamesMatchInAnyCaseButEnumerationsExactly)
{
    Builder builder;
    builder.setValue(Builder::StartCorner, 2u);
    const auto result =
        read("<?StreamVersion 3?><Whatever NAME=\"Any\"><elementsize WIDTH=\"7\" height=\"8\"/>"
             "<ARRAYPARAMETERS><Flow startPosition=\"TopLeft\" direction=\"verticalSnake\"/>"
             "</ARRAYPARAMETERS><Unknown><UUID>x</UUID></Unknown></Whatever>",
             builder);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(builder.parameters().name, QStringLiteral("Any"));
    EXPECT_EQ(builder.parameters().elementWidth, 7u);
    EXPECT_EQ(builder.parameters().elementHeight, 8u);
    EXPECT_EQ(builder.parameters().array.startCorner(), 2u);
    EXPECT_EQ(builder.parameters().array.order(), 1u);
}

TEST_F(FixtureTemplateXmlTest, MalformedInputIsReportedAndKeepsWhatWasRead)
{
    {
        Builder builder;
        const auto result = read("<?xml version=\"1.0\"?>\n<<FixtureTemplate/>", builder);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("Error near line 2: ")))
            << result.message.toStdString();
    }
    {
        Builder builder;
        const auto result = read("", builder);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("Error near line ")));
    }
    // Truncated inside the root: the reader's message without the line, earlier values kept.
    const QByteArray whole = write(strip());
    for (const int cut :
         {whole.indexOf("<Patch>"), whole.indexOf("<Spacing>") + 5, whole.indexOf("</UUID>")}) {
        Builder builder;
        const auto result = read(whole.left(cut), builder);
        EXPECT_FALSE(result.ok) << cut;
        EXPECT_FALSE(result.message.startsWith(QStringLiteral("Error near line")));
        EXPECT_EQ(builder.parameters().name, QStringLiteral("Strip"));
        EXPECT_EQ(builder.parameters().array.columns(), 4u);
    }
    // A text element holding elements is an error.
    Builder nested;
    EXPECT_FALSE(read(templateText("name=\"T\"", "<UUID><b/></UUID>"), nested).ok);
}

TEST_F(FixtureTemplateXmlTest, OutOfRangeValuesAreIgnored)
{
    Builder builder;
    const auto result = read(
        templateText("name=\"T\"",
                     "<ElementSize width=\"-4\" height=\"99999999999\"/>\n"
                     "<ArrayParameters><Dimensions width=\"3\" height=\"2\"/>"
                     "<Flow startPosition=\"middle\" direction=\"7\"/>"
                     "<StartOffset>x</StartOffset></ArrayParameters>\n"
                     "<Patch><Spacing>4294967296</Spacing><PointCount>0</PointCount></Patch>\n"),
        builder);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    const FixtureTemplateParameters& parameters = builder.parameters();
    EXPECT_EQ(parameters.elementWidth, FixtureTemplateParameters::unset);
    EXPECT_EQ(parameters.elementHeight, FixtureTemplateParameters::unset);
    EXPECT_EQ(parameters.array.cellCount(), 6u);
    EXPECT_EQ(parameters.array.startCorner(), 0u);
    EXPECT_EQ(parameters.array.order(), 0u);
    EXPECT_EQ(parameters.array.firstCell(), 0u);
    EXPECT_EQ(parameters.spacing, FixtureTemplateParameters::unset);
    EXPECT_EQ(parameters.pointCount, 1u);
}

TEST_F(FixtureTemplateXmlTest, OutOfRangeCornersAndDirectionsAreNotWritten)
{
    for (const auto& [corner, order] : {std::pair<std::uint8_t, std::uint32_t>{4, 0}, {0, 4}}) {
        FixtureTemplateParameters parameters = strip();
        parameters.array.setStartCorner(corner);
        parameters.array.setOrder(order);
        EXPECT_FALSE(FixtureTemplateWriter::checkParameters(parameters).isEmpty());
        bool ok = true;
        const QByteArray text = write(parameters, &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(text.contains("FixtureTemplate"));
    }
}

TEST(FixtureTemplateTags, NamesByCode)
{
    EXPECT_EQ(fixtureTemplateTagName(25), QStringLiteral("FixtureTemplate"));
    EXPECT_EQ(fixtureTemplateTagName(11), QStringLiteral("width"));
    EXPECT_EQ(fixtureTemplateTagName(35), QStringLiteral("sourceUuid"));
    for (const std::uint32_t code : {2u, 3u, 8u, 13u, 17u, 20u, 23u, 36u, 1000u})
        EXPECT_EQ(fixtureTemplateTagName(code), QStringLiteral("ERROR")) << code;
}

} // namespace
