// Fixture types built from fixture templates.
#include "library_test_support.h"

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

const QUuid templateUuid(QStringLiteral("{0000000d-0000-4000-8000-0000000000dd}"));

class TemplateModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installProjectDefinitions(folders, QStringLiteral("system/fixtures/generic"));
        library = folders.load();
        expectNoLoadErrors(folders.errors);
    }

    // A 2 x 2 grid of the RGB type, 100 x 50 elements 10 apart in a row, patched in pairs.
    static FixtureTemplateParameters twoByTwo()
    {
        FixtureTemplateParameters parameters;
        parameters.sourceKey = rgbKey;
        parameters.uuid = templateUuid;
        parameters.name = QStringLiteral("Panel");
        parameters.elementWidth = 100;
        parameters.elementHeight = 50;
        parameters.gapHorizontal = 10;
        parameters.array.setSize(2, 2);
        parameters.patchMode = FixtureTemplateParameters::ElementsPerPointGiven;
        parameters.elementsPerPoint = 2;
        parameters.pointCount = 2;
        return parameters;
    }

    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(TemplateModelTest, AGridOfCellsIsPatchedInParts)
{
    const std::optional<FixtureModel> model = library->buildTemplateModel(twoByTwo());
    ASSERT_TRUE(model);
    const FixtureModelSpec& spec = model->spec();
    EXPECT_EQ(spec.key, FixtureModelKey(800, 0, 0));
    EXPECT_EQ(spec.uuid, templateUuid);
    EXPECT_EQ(spec.name, QStringLiteral("Panel"));
    EXPECT_EQ(spec.modelClass, library->findFixtureModel(rgbKey)->spec().modelClass);
    EXPECT_EQ(spec.elementWidth, 100);
    EXPECT_EQ(spec.elementHeight, 50);
    EXPECT_EQ(model->patchGroupNames(),
              (std::map<std::uint32_t, QString>{{0, QStringLiteral("Part 1")},
                                                {1, QStringLiteral("Part 2")}}));
    ASSERT_EQ(model->elements().size(), 4u);
    const std::uint16_t groups[] = {0, 0, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        const FixtureModelElement& element = model->elements()[i];
        EXPECT_EQ(element.name, QStringLiteral("RGB")) << i;
        EXPECT_EQ(element.index, i);
        EXPECT_EQ(element.patchPoints, (std::vector<PatchPointData>{{groups[i], 3}})) << i;
        EXPECT_EQ(model->patchMap()[i], PatchMapEntry(groups[i], std::uint16_t(i))) << i;
    }
    // A horizontal snake from the top left: (0,0), (1,0), (1,1), (0,1); 110 / 100 cells apart.
    const std::int32_t right = (110 << 16) / 100;
    EXPECT_EQ(spec.geometry, (std::vector<FixtureModelSpec::GeometryPoint>{
                                 {0, 0}, {right, 0}, {right, 65536}, {0, 65536}}));
    EXPECT_EQ(model->footprint(-1, true), 12);
}

TEST_F(TemplateModelTest, ChannelsArePaddedToTheSpacing)
{
    FixtureTemplateParameters parameters = twoByTwo();
    parameters.spacing = 5;
    parameters.elementName = QStringLiteral("Pixel");
    parameters.array.setStartCorner(3);
    parameters.array.setOrder(3);
    const std::optional<FixtureModel> model = library->buildTemplateModel(parameters);
    ASSERT_TRUE(model);
    const FixtureModelElement& element = model->elements().front();
    EXPECT_EQ(element.name, QStringLiteral("Pixel"));
    EXPECT_EQ(element.patchPoints.front().channels, 5);
    ASSERT_EQ(element.constants.size(), 2u);
    EXPECT_EQ(element.constants[0].channel, 3);
    EXPECT_EQ(element.constants[1].channel, 4);
    EXPECT_EQ(element.constants[1].value, 0);
    EXPECT_EQ(model->footprint(-1, true), 20);
    // Columns in parallel from the bottom right: the first cell is (1, 1).
    EXPECT_EQ(model->spec().geometry.front(),
              FixtureModelSpec::GeometryPoint((110 << 16) / 100, 65536));
}

TEST_F(TemplateModelTest, TemplatesThatCannotBeBuiltAreRefused)
{
    const struct
    {
        const char* what;
        void (*change)(FixtureTemplateParameters&);
    } cases[] = {
        {"no elements per point", [](FixtureTemplateParameters& p) { p.elementsPerPoint = 0; }},
        {"spacing below the footprint", [](FixtureTemplateParameters& p) { p.spacing = 2; }},
        {"patch mode 2", [](FixtureTemplateParameters& p) { p.patchMode = 2; }},
        {"no source",
         [](FixtureTemplateParameters& p) { p.sourceKey = FixtureModelKey(0, 999, 0); }},
        {"a source of two elements",
         [](FixtureTemplateParameters& p) { p.sourceKey = FixtureModelKey(1, 2, 0); }},
        {"more than 256 parts",
         [](FixtureTemplateParameters& p) {
             p.array.setSize(300, 1);
             p.elementsPerPoint = 1;
         }},
    };
    folders.write(QStringLiteral("downloads/fixtures/acme/two.txt"),
                  definitionText(Definition()) +
                      "element = Second\nparameter = Intensity\ntype = ltp8bit\n"
                      "range = 0, 255, %\n");
    library = folders.load();
    expectNoLoadErrors(folders.errors);
    ASSERT_EQ(library->findFixtureModel(FixtureModelKey(1, 2, 0))->elements().size(), 2u);
    for (const auto& c : cases) {
        FixtureTemplateParameters parameters = twoByTwo();
        c.change(parameters);
        EXPECT_FALSE(library->buildTemplateModel(parameters)) << c.what;
    }
    // No id was claimed by the refusals.
    EXPECT_EQ(library->buildTemplateModel(twoByTwo())->spec().key, FixtureModelKey(800, 0, 0));
}

TEST_F(TemplateModelTest, ABuiltTypeIsStoredAndKeepsItsKeyWhenBuiltAgain)
{
    const QString file = folders.path(QStringLiteral("user/Fixture Templates/Panel.xml"));
    const std::optional<FixtureModel> first = library->buildTemplateModel(twoByTwo());
    ASSERT_TRUE(first);
    library->addTemplateModel(*first, file);
    const FixtureModelKey key = first->spec().key;
    EXPECT_EQ(library->librarySource(key), FixtureLibraryTypes::Template);
    EXPECT_EQ(library->fixtureFilePath(key), file);
    EXPECT_EQ(library->findFixtureModelByUuid(templateUuid)->spec().name, QStringLiteral("Panel"));

    FixtureTemplateParameters changed = twoByTwo();
    changed.name = QStringLiteral("Panel 2");
    const std::optional<FixtureModel> again = library->buildTemplateModel(changed);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->spec().key, key);
    library->addTemplateModel(*again, file);
    EXPECT_EQ(library->findFixtureModel(key)->spec().name, QStringLiteral("Panel 2"));

    FixtureTemplateParameters other = twoByTwo();
    other.uuid = QUuid::createUuid();
    EXPECT_EQ(library->buildTemplateModel(other)->spec().key, FixtureModelKey(800, 1, 0));
}

TEST(FixtureTemplateElementPartTest, ElementsFallIntoPartsByTheElementsPerPoint)
{
    FixtureTemplateParameters parameters;
    parameters.elementsPerPoint = 3;
    EXPECT_EQ(fixtureTemplateElementPart(parameters, 0), 0u);
    EXPECT_EQ(fixtureTemplateElementPart(parameters, 5), 1u);
    EXPECT_EQ(fixtureTemplateElementPart(parameters, 6), 2u);
    parameters.patchMode = 2;
    EXPECT_EQ(fixtureTemplateElementPart(parameters, 5), 256u);
    parameters.patchMode = 0;
    parameters.elementsPerPoint = 0;
    EXPECT_EQ(fixtureTemplateElementPart(parameters, 5), 256u);
    // A new record is one cell.
    EXPECT_EQ(FixtureTemplateParameters().array.cellCount(), 1u);
}

} // namespace
