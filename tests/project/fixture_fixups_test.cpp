// The fixture and fixture-model fix-ups over test-built fixtures, elements and models of older
// archives, with the legacy data as the old readers leave it.
#include "fixup_test_project.h"

#include "project/fixture_fixups.h"

#include "support/recording_user_interface.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/model_class.h"

#include "archive/archive_exception.h"

#include <gtest/gtest.h>

namespace {

class FixtureFixupsTest : public FixupProjectTest
{
protected:
    // A fixture as an archive up to version 61 leaves it: its element objects, no model.
    Archive::ObjectId addOldFixture(std::size_t elementCount)
    {
        Archive::EditTransaction transaction(dbId);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->mutableElements().resize(elementCount);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model, dbId);
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Fixture>(), fixtureId,
                           Archive::ObjectPtr<Fixture>::create(), dbId);
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId);
        fixture->setModel(modelId);
        fixture->setFixtureModelId(Archive::INVALID_OBJECT);
        for (const std::uint32_t elementId : fixture->elementIds())
            Archive::ObjectPtr<FixtureElement>::edit(elementId, dbId)->setOwner(fixtureId, 9);
        Archive::removeObject(
            getArrayIdForType<FixtureModel>(),
            Archive::findCurrentObject(getArrayIdForType<FixtureModel>(), modelId, dbId), dbId);
        transaction.commit();
        return fixtureId;
    }
    // The fixture's embedded model of the key, its elements' definitions named "<name> <i>".
    void embedModel(Archive::ObjectId fixtureId, const FixtureModelKey& key, const QString& name)
    {
        FixtureModelSpec spec;
        spec.key = key;
        spec.name = name;
        legacy.embeddedModelSpecs[fixtureId] = spec;
        legacy.fixtureTexts[fixtureId] = {{0, name + QStringLiteral(" group")}};
        const auto& elementIds = committed<Fixture>(fixtureId)->elementIds();
        for (std::size_t i = 0; i < elementIds.size(); ++i) {
            FixtureModelElement definition;
            definition.name = QStringLiteral("%1 %2").arg(name).arg(i);
            definition.index = 40;
            legacy.embeddedElementDefinitions[elementIds[i]] = definition;
        }
    }
    Archive::ObjectId addModel(const FixtureModel& model)
    {
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(model));
    }
    void drawFixture(std::uint32_t fixtureId)
    {
        addCommitted(Archive::ObjectPtr<FixtureInstance>::create(fixtureId, QPointF(0, 0),
                                                                 FixtureInstanceSettings()));
    }
};

TEST_F(FixtureFixupsTest, EmbeddedModelsOfOneKeyBecomeOneFixtureModel)
{
    library.manufacturers[5] = QStringLiteral("Maker 5");
    const FixtureModelKey sharedKey(5, 20, 1);
    const Archive::ObjectId first = addOldFixture(2);
    const Archive::ObjectId second = addOldFixture(2);
    const Archive::ObjectId other = addOldFixture(1);
    embedModel(first, sharedKey, QStringLiteral("Wash"));
    embedModel(second, sharedKey, QStringLiteral("Wash again"));
    embedModel(other, FixtureModelKey(6, 1, 0), QStringLiteral("Spot"));
    fixup(61);

    EXPECT_EQ(committedIds<FixtureModel>().size(), 2u);
    const std::uint32_t modelId = committed<Fixture>(first)->fixtureModelId();
    EXPECT_EQ(committed<Fixture>(second)->fixtureModelId(), modelId);
    EXPECT_NE(committed<Fixture>(other)->fixtureModelId(), modelId);

    const auto model = committed<FixtureModel>(modelId);
    EXPECT_EQ(model->spec().key, sharedKey);
    EXPECT_EQ(model->spec().name, QStringLiteral("Wash"));
    EXPECT_EQ(model->manufacturerName(), QStringLiteral("Maker 5"));
    EXPECT_EQ(model->patchGroupNames(),
              (std::map<std::uint32_t, QString>{{0, QStringLiteral("Wash group")}}));
    ASSERT_EQ(model->elements().size(), 2u);
    for (std::uint16_t i = 0; i < 2; ++i) {
        EXPECT_EQ(model->elements()[i].name, QStringLiteral("Wash %1").arg(i));
        EXPECT_EQ(model->elements()[i].index, i);
        for (const Archive::ObjectId fixtureId : {first, second}) {
            const auto element =
                committed<FixtureElement>(committed<Fixture>(fixtureId)->elementIds()[i]);
            EXPECT_EQ(element->elementIndex(), i);
            EXPECT_EQ(element->fixtureId(), fixtureId);
        }
    }
}

TEST_F(FixtureFixupsTest, AnEmbeddedModelOfAFixtureThatIsGoneIsADatabaseError)
{
    legacy.embeddedModelSpecs[77] = FixtureModelSpec();
    Archive::EditTransaction transaction(dbId);
    try {
        fixupProject(dbId, 61, legacy, projectFolder, nullptr, library, services);
        ADD_FAILURE() << "no error";
    } catch (const Archive::archive_exception& error) {
        EXPECT_EQ(error.code, Archive::ErrorCode::ObjectNotPresent);
        EXPECT_EQ(error.objectId, 77u);
        EXPECT_EQ(error.arrayId, 2u);
    }
}

// A DALI model of the key whose one element has three real parameters and a virtual one.
FixtureModel daliModel(const FixtureModelKey& key, std::uint8_t modelClass = ModelClassDali)
{
    FixtureModel model;
    model.spec().key = key;
    model.spec().modelClass = modelClass;
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 3), PatchPointData(1, 2)};
    element.flags = FixtureModelElement::ColourMixing;
    for (const std::uint32_t function : {2u, 5u, 9u}) {
        Parameter parameter;
        parameter.patchOffset = 7;
        element.parameters[function] = parameter;
    }
    Parameter virtualParameter;
    virtualParameter.isVirtual = true;
    element.parameters[0] = virtualParameter;
    model.mutableElements().push_back(element);
    return model;
}

TEST_F(FixtureFixupsTest, DaliModelsGetOneChannelPerPatchPointAndNumberedParameters)
{
    struct Case
    {
        FixtureModelKey key;
        std::vector<std::uint16_t> offsets;
    };
    const Case cases[] = {
        {FixtureModelKey(0, 164, 0), {0, 1, 2}},
        {FixtureModelKey(0, 169, 3), {0, 1, 2}},
        {FixtureModelKey(0, 165, 0), {0, 0, 0}},
        {FixtureModelKey(1, 164, 0), {0, 0, 0}},
    };
    std::vector<Archive::ObjectId> modelIds;
    for (const Case& c : cases)
        modelIds.push_back(addModel(daliModel(c.key)));
    const Archive::ObjectId plain = addModel(daliModel(FixtureModelKey(0, 164, 0), 0));
    fixup(538);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const FixtureModelElement& element = committed<FixtureModel>(modelIds[i])->elements()[0];
        EXPECT_EQ(element.flags,
                  FixtureModelElement::ColourMixing | FixtureModelElement::Unchecked);
        EXPECT_EQ(element.patchPoints,
                  (std::vector<PatchPointData>{PatchPointData(0, 1), PatchPointData(1, 1)}));
        std::vector<std::uint16_t> offsets;
        for (const std::uint32_t function : {2u, 5u, 9u})
            offsets.push_back(element.parameters.at(function).patchOffset);
        EXPECT_EQ(offsets, cases[i].offsets) << cases[i].key.toString().toStdString();
        EXPECT_EQ(element.parameters.at(0).patchOffset, Parameter::noPatchOffset);
    }
    EXPECT_EQ(committed<FixtureModel>(plain)->elements(),
              daliModel(FixtureModelKey(0, 164, 0), 0).elements());
}

TEST_F(FixtureFixupsTest, HueTableParametersAreColourScaledBehindAVirtualIntensity)
{
    FixtureModel model;
    HueTable table;
    table.functionNumber = 30;
    model.mutableHueTables().push_back(table);
    FixtureModelElement scaled;
    scaled.parameters[0].isVirtual = true;
    scaled.parameters[30] = Parameter();
    scaled.parameters[31] = Parameter();
    FixtureModelElement real;
    real.parameters[0] = Parameter();
    real.parameters[30] = Parameter();
    model.mutableElements() = {scaled, real};
    const Archive::ObjectId modelId = addModel(model);

    fixup(300);
    EXPECT_FALSE(committed<FixtureModel>(modelId)->elements()[0].parameters.at(30).colourScaled);
    fixup(299);
    const auto& elements = committed<FixtureModel>(modelId)->elements();
    EXPECT_TRUE(elements[0].parameters.at(30).colourScaled);
    EXPECT_FALSE(elements[0].parameters.at(31).colourScaled);
    EXPECT_FALSE(elements[1].parameters.at(30).colourScaled);
}

TEST_F(FixtureFixupsTest, ManufacturerNamesComeFromTheLibraryUpToVersion586)
{
    FixtureModel model;
    model.spec().key = FixtureModelKey(12, 3, 0);
    model.setManufacturerName(QStringLiteral("Old"));
    const Archive::ObjectId modelId = addModel(model);
    fixup(587);
    EXPECT_EQ(committed<FixtureModel>(modelId)->manufacturerName(), QStringLiteral("Old"));
    fixup(586);
    EXPECT_EQ(committed<FixtureModel>(modelId)->manufacturerName(),
              QStringLiteral("Unknown manufacturer (Id 12)"));
}

TEST_F(FixtureFixupsTest, DaliFixturesAreCollectedWithTheirKeysPerModelUpTo299)
{
    const Archive::ObjectId plain = addPlainFixture(4, Fixture::notDali, 1);
    const Archive::ObjectId high = addPlainFixture(4, 3, 8);
    const Archive::ObjectId low = addPlainFixture(4, 0, 2);
    const Archive::ObjectId other = addPlainFixture(6, 1, 5);

    runStep(collectDaliFixtures, 500);
    EXPECT_FALSE(shared.daliFixtures.test(plain));
    EXPECT_TRUE(shared.daliFixtures.test(high));
    EXPECT_TRUE(shared.daliFixtures.test(low));
    EXPECT_TRUE(shared.modelFixtureKeys.empty());

    runStep(collectDaliFixtures, 299);
    using Keys = std::map<std::uint32_t, FixOrGroupKey>;
    EXPECT_EQ(shared.modelFixtureKeys, (std::map<std::uint32_t, Keys>{
                                           {4, Keys{{2, FixOrGroupKey::daliFixture(low, 0)},
                                                    {8, FixOrGroupKey::daliFixture(high, 3)}}},
                                           {6, Keys{{5, FixOrGroupKey::daliFixture(other, 1)}}}}));
}

TEST_F(FixtureFixupsTest, DrawnFixturesGetAnEffectPlaceInsideTheRange)
{
    struct Case
    {
        std::uint32_t stored;
        bool drawn;
        std::uint32_t expected;
    };
    const Case cases[] = {{0, true, 1},  {2001, true, 1},    {0xFFFFFFFFu, true, 1},
                          {1, true, 1},  {2000, true, 2000}, {17, true, 17},
                          {0, false, 0}, {2001, false, 2001}};
    std::vector<Archive::ObjectId> fixtureIds;
    for (const Case& c : cases) {
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setEffectOrder(c.stored);
        fixtureIds.push_back(addCommitted(fixture));
        if (c.drawn)
            drawFixture(fixtureIds.back());
    }
    // A drawing of a fixture id beyond the fixture ids marks nothing.
    drawFixture(5000);
    fixup(737);
    EXPECT_EQ(committed<Fixture>(fixtureIds[0])->effectOrder(), 0u);
    fixup(736);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(committed<Fixture>(fixtureIds[i])->effectOrder(), cases[i].expected)
            << cases[i].stored << (cases[i].drawn ? " drawn" : "");
}

class ChangedFixtureTypesTest : public FixtureFixupsTest
{
protected:
    // A fixture of a model whose one element has the parameter and flags.
    void addFixtureWithElement(std::uint32_t function, std::uint16_t flags)
    {
        FixtureModel model;
        FixtureModelElement element;
        element.parameters[function] = Parameter();
        element.flags = flags;
        model.mutableElements().push_back(element);
        addPlainFixture(addModel(model), Fixture::notDali);
    }
    void fixupWithBox(quint16 version)
    {
        FixupServicesDouble boxServices(&userInterface);
        Archive::EditTransaction transaction(dbId);
        fixupProject(dbId, version, legacy, projectFolder, nullptr, library, boxServices);
        transaction.commit();
    }
    void expectFunction(std::uint32_t id, const QString& name, std::uint8_t category)
    {
        const auto function = committed<Function>(id);
        ASSERT_TRUE(function) << id;
        EXPECT_EQ(function->name(), name);
        EXPECT_EQ(function->category(), category);
    }

    RecordingUserInterface userInterface;
};

TEST_F(ChangedFixtureTypesTest, HueSaturationBrightnessTypesAreReportedAndGetTheirFunctions)
{
    addCommitted(Archive::ObjectPtr<Function>::create(QStringLiteral("Own saturation"), 1), 26);
    addFixtureWithElement(25, FixtureModelElement::HueSaturationBrightness);
    fixupWithBox(35);

    ASSERT_EQ(userInterface.messages.size(), 1);
    const RecordedMessage& box = userInterface.messages.front();
    EXPECT_EQ(box.icon, AppUserInterface::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Unsupported fixture types"));
    EXPECT_EQ(box.text, QStringLiteral("This project contains fixture types that have changed "
                                       "during beta testing and may now not work correctly.\n"
                                       "Please contact support if you need to continue using "
                                       "this project."));
    EXPECT_EQ(box.buttons, QList<AppUserInterface::Button>{AppUserInterface::Ok});
    expectFunction(25, QStringLiteral("Hue"), 128);
    expectFunction(26, QStringLiteral("Own saturation"), 1);
    expectFunction(27, QStringLiteral("Brightness"), 128);
    EXPECT_FALSE(committed<Function>(23));
}

TEST_F(ChangedFixtureTypesTest, WhiteTypesGetWarmAndCoolWhite)
{
    addFixtureWithElement(26, 0);
    fixupWithBox(35);
    EXPECT_EQ(userInterface.messages.size(), 1);
    expectFunction(23, QStringLiteral("Warm White"), 128);
    expectFunction(24, QStringLiteral("Cool White"), 128);
    EXPECT_FALSE(committed<Function>(25));
}

TEST_F(ChangedFixtureTypesTest, OtherTypesAndLaterVersionsAreNotReported)
{
    addFixtureWithElement(27, FixtureModelElement::HueSaturationBrightness);
    addPlainFixture(999, Fixture::notDali);
    fixupWithBox(35);
    addFixtureWithElement(23, 0);
    fixupWithBox(36);
    EXPECT_TRUE(userInterface.messages.isEmpty());
    EXPECT_TRUE(committedIds<Function>().empty());
}

} // namespace
