#include "project/fixture_library_access.h"
#include "project/flavour_definition.h"
#include "project/new_project_choices.h"
#include "project/new_project_defaults.h"
#include "project/new_project_operations.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"
#include "project/tovik_project_initialiser.h"

#include "model/background_element.h"
#include "model/cloud_connection.h"
#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/function.h"
#include "model/function_list.h"
#include "model/gui_features.h"
#include "model/layout.h"
#include "model/occupancy_tag_set.h"
#include "model/pixel_matrix.h"
#include "model/programming/colour_data_state.h"
#include "model/programming/playback_group.h"
#include "model/programming/schedule_view_state.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"
#include "model/space.h"
#include "model/tag_set.h"
#include "model/universe.h"

#include "zelkor_core/preferences.h"

#include "support/settings_sandbox.h"
#include "support/stream_bytes.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QColor>
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

class ChoicesDial : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override { return QStringLiteral("Run"); }
    int programPositionCount() const override { return 1; }
    QString programPositionLabel(int) const override { return QStringLiteral("P"); }
};

// An edition whose new projects have the DALI feature (5) on or off.
class ChoicesEdition : public FlavourDefinition
{
public:
    explicit ChoicesEdition(bool dali)
        : FlavourDefinition(std::make_unique<ChoicesDial>(), nullptr, {}), m_dali(dali)
    {
    }
    int flavourCode() const override { return 1; }
    void applyGuiFeatureDefaults(GuiFeatures& features) const override
    {
        features.setState(5, m_dali ? GuiFeatures::Enabled : GuiFeatures::Disabled);
    }

private:
    bool m_dali;
};

// A library of a few models over its own function table.
class ChoicesLibrary : public FixtureLibraryAccess
{
public:
    const FixtureModel* findFixtureModel(const FixtureModelKey& key) const override
    {
        const auto found = models.find(key.value());
        return found == models.end() ? nullptr : &found->second;
    }
    const FunctionList& functions() const override { return functionList; }
    QString manufacturerName(std::uint16_t) const override { return {}; }
    int installedSource(const FixtureModelKey&) const override { return -1; }
    QString fixtureFilePath(const FixtureModelKey&) const override { return {}; }

    // A one-element model with a parameter per library function, and a hue table for the last
    // of them when asked.
    void addModel(const FixtureModelKey& key, std::vector<std::uint32_t> functions,
                  bool hueTable = false)
    {
        FixtureModel model;
        model.spec().key = key;
        FixtureModelElement element;
        for (const std::uint32_t function : functions)
            element.parameters[function] = Parameter();
        model.mutableElements().push_back(element);
        if (hueTable) {
            HueTable table;
            table.functionNumber = functions.back();
            model.mutableHueTables().push_back(table);
        }
        models[key.value()] = model;
    }

    std::map<std::uint32_t, FixtureModel> models;
    FunctionList functionList;
};

// Records the operations' calls; tag sets are plain occupancy sets made here.
class RecordingOperations : public NewProjectOperations
{
public:
    std::uint32_t createTagSet(std::uint8_t type, const FlavourDefinition& flavour,
                               int dbId) override
    {
        createdTypes.push_back(type);
        runLabels.push_back(flavour.rotaryDialProperties().runPositionLabel());
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        if (refusedTypes.count(type) != 0)
            return id;
        Archive::addObject(46, id, Archive::ObjectPtr<OccupancyTagSet>::create(), dbId);
        return id;
    }
    std::uint32_t createOffScene(std::uint32_t spaceId, int) override
    {
        offSceneSpaces.push_back(spaceId);
        return 77;
    }
    void setStaticSceneFadeTime(std::uint32_t staticSceneId, std::uint32_t hundredths, int) override
    {
        fadeTimes.emplace_back(staticSceneId, hundredths);
    }
    QPolygonF spacePolygon(const Space&) const override { return QPolygonF(); }
    void copySpaceOutline(Space&, const QPolygonF&) const override {}

    // Types answered with no tag set, as the operations answer a type they cannot make.
    std::set<std::uint8_t> refusedTypes;
    std::vector<std::uint8_t> createdTypes;
    // The edition that each tag set was made for, by its rotary dial's run label.
    QStringList runLabels;
    std::vector<std::uint32_t> offSceneSpaces;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> fadeTimes;
};

class NewProjectChoicesTest : public SettingsSandboxTest
{
protected:
    NewProjectChoicesTest() : SettingsSandboxTest(QStringLiteral("Zelkor New Project Tests")) {}

    void SetUp() override
    {
        SettingsSandboxTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        preferences = std::make_unique<Preferences>(organisationName, application,
                                                    SoftwareVersion(2, 0, 3, 0));
        preferences->registerPreference(10, QStringLiteral("Preference/Scenes/DefaultFadeTime"),
                                        qlonglong(2000));
        choices.spaceName = QStringLiteral("Lobby");
        choices.canvas.size = QSize(4000, 2500);
    }
    void TearDown() override
    {
        Archive::Database::destroy(dbId);
        QLocale::setDefault(QLocale::c());
    }

    // The defaults, then the choices, in one transaction as a new project's open runs them.
    void createProject(bool dali = false)
    {
        const ChoicesEdition edition(dali);
        Archive::EditTransaction transaction(dbId);
        ensureProjectDefaults(dbId, edition, [] { return 7u; });
        applyNewProjectChoices(dbId, choices, edition, library, *preferences, &operations);
        transaction.commit();
    }

    template <class T> std::vector<Archive::ObjectId> idsOf() const
    {
        std::vector<Archive::ObjectId> ids;
        Archive::ObjectIterator<T> objects(dbId);
        while (objects.next())
            ids.push_back(objects.id());
        return ids;
    }

    std::vector<std::pair<std::uint16_t, std::uint32_t>> universeAddresses() const
    {
        std::vector<std::pair<std::uint16_t, std::uint32_t>> addresses;
        Archive::ObjectIterator<Universe> universes(dbId);
        while (universes.next()) {
            EXPECT_EQ(universes.get()->controllerId(), 0u);
            addresses.emplace_back(std::uint16_t(universes.get()->address().type()),
                                   universes.get()->address().value());
        }
        return addresses;
    }

    int dbId = -1;
    std::unique_ptr<Preferences> preferences;
    TovikProjectInitialiser choices;
    ChoicesLibrary library;
    RecordingOperations operations;
};

TEST_F(NewProjectChoicesTest, TheBuiltInFunctionsComeUnderTheirOwnIds)
{
    createProject();
    const std::vector<Archive::ObjectId> ids = idsOf<Function>();
    ASSERT_EQ(ids.size(), 28u);
    const std::vector<std::pair<const char*, std::uint8_t>> rows = {{"Intensity", 0x01},
                                                                    {"Cyan", 0x04},
                                                                    {"Magenta", 0x04},
                                                                    {"Yellow", 0x04},
                                                                    {"Colour Temperature", 0x04},
                                                                    {"Amber", 0x80},
                                                                    {"White", 0x80},
                                                                    {"Strobe", 0x01},
                                                                    {"Pan", 0x02},
                                                                    {"Tilt", 0x02}};
    for (std::size_t row = 0; row < ids.size(); ++row) {
        EXPECT_EQ(ids[row], row);
        const auto function = Archive::ConstObjectPtr<Function>::find(ids[row], dbId);
        EXPECT_EQ(function->name(), Function::wellKnownName(int(row)));
        EXPECT_EQ(function->category(), Function::wellKnownCategory(int(row)));
        if (row < rows.size()) {
            EXPECT_EQ(function->name(), QLatin1String(rows[row].first));
            EXPECT_EQ(function->category(), rows[row].second) << row;
        }
    }
}

TEST_F(NewProjectChoicesTest, PlaybackGroupsAndPalette)
{
    createProject();
    QString names;
    Archive::ObjectIterator<PlaybackGroup> groups(dbId);
    while (groups.next())
        names += groups.get()->getUserName();
    EXPECT_EQ(names, QStringLiteral("ABCDEFGH"));
    const auto palette = Archive::ConstObjectPtr<ColourDataState>::find(0, dbId);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->paletteColours(), defaultPaletteColours());
    ASSERT_EQ(palette->paletteColours().size(), 13u);
    EXPECT_EQ(palette->paletteColours()[1], QColor::fromHsvF(1 / 12.0, 1, 1, 1).rgba());
    EXPECT_EQ(palette->paletteColours()[12], 0xFFFFFFFFu);
}

TEST_F(NewProjectChoicesTest, ProjectPropertiesTakeTheChoicesAndTheFixedValues)
{
    choices.details = {QStringLiteral("Atrium\nNorth"), QStringLiteral("R. Ames"),
                       QStringLiteral("first\nnotes")};
    choices.location.utcOffset = 60;
    choices.location.zoneText = QStringLiteral("Europe/Paris");
    choices.lengthUnit = Zelkor::LengthUnit::Meters;
    createProject();
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::find(0, dbId);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->getUserName(), QStringLiteral("Atrium North"));
    EXPECT_EQ(properties->getAuthor(), QStringLiteral("R. Ames"));
    EXPECT_EQ(properties->getProjectProfile().notes, QStringLiteral("first\nnotes"));
    EXPECT_EQ(properties->getLocationData(), choices.location);
    EXPECT_EQ(properties->getPlanUnits(), Zelkor::LengthUnit::Meters);
    EXPECT_EQ(properties->extraShortC(), 12u);
    EXPECT_EQ(properties->resourceCategoryMask(), 38u);
    EXPECT_EQ(properties->networkPrimaryId(), 0u);
    EXPECT_EQ(properties->scrambleSeed(), 7u);
    EXPECT_TRUE(properties->remoteSiteOrigin().isEmpty());
    EXPECT_TRUE(properties->remoteSiteApiDomain().isEmpty());
    EXPECT_TRUE(properties->remoteSiteLinkText().isEmpty());
    EXPECT_FALSE(properties->getLocaleData().use12HourClock);
    EXPECT_EQ(properties->getLocaleData().dateFormat, QStringLiteral("dd/MM/yyyy"));
}

TEST_F(NewProjectChoicesTest, TheNewInitialiserHasNoLengthUnit)
{
    EXPECT_EQ(TovikProjectInitialiser().lengthUnit, Zelkor::LengthUnit::None);
    EXPECT_FALSE(TovikProjectInitialiser().cloudConnection);
}

// The locale decides the formats: "D/M" in the short date, "AP" in the short time.
TEST_F(NewProjectChoicesTest, DateAndClockFormatsFollowTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    createProject();
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::find(0, dbId);
    EXPECT_TRUE(properties->getLocaleData().use12HourClock);
    EXPECT_EQ(properties->getLocaleData().dateFormat, QStringLiteral("MM/dd/yyyy"));
}

TEST_F(NewProjectChoicesTest, TheFirstSpaceWithItsMatrixSamplerLayoutAndOffScene)
{
    BackgroundElement first;
    first.setImageName(QStringLiteral("ground.png"));
    BackgroundElement second;
    second.setImageName(QStringLiteral("first.png"));
    choices.backgroundImages = {first, second};
    choices.canvas.gridVisible = true;
    preferences->setValue(10, qlonglong(3456));
    createProject();

    const auto matrices = idsOf<PixelMatrix>();
    ASSERT_EQ(matrices.size(), 1u);
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureSampler>::find(matrices[0], dbId));
    const auto spaces = idsOf<Space>();
    ASSERT_EQ(spaces.size(), 1u);
    const auto space = Archive::ConstObjectPtr<Space>::find(spaces[0], dbId);
    EXPECT_EQ(space->userId().number(), 1u);
    EXPECT_EQ(space->getUserName(), QStringLiteral("Lobby"));
    EXPECT_EQ(space->getPixelMatrixId(), matrices[0]);
    EXPECT_EQ(space->getOutline(),
              (std::vector<QPointF>{{0, 0}, {4000, 0}, {4000, 2500}, {0, 2500}}));

    const auto layouts = idsOf<Layout>();
    ASSERT_EQ(layouts.size(), 1u);
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layouts[0], dbId);
    EXPECT_EQ(layout->userId().number(), 1u);
    EXPECT_EQ(layout->getSpaceId(), spaces[0]);
    EXPECT_EQ(layout->getSize(), QSize(4000, 2500));
    EXPECT_TRUE(layout->isGridVisible());
    const auto backgrounds = layout->getBackgroundElementIds();
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(
        Archive::ConstObjectPtr<BackgroundElement>::find(backgrounds[0], dbId)->getImageName(),
        QStringLiteral("ground.png"));
    EXPECT_EQ(
        Archive::ConstObjectPtr<BackgroundElement>::find(backgrounds[1], dbId)->getImageName(),
        QStringLiteral("first.png"));

    EXPECT_EQ(operations.offSceneSpaces, (std::vector<std::uint32_t>{spaces[0]}));
    EXPECT_EQ(operations.fadeTimes,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{77, 345}}));
}

TEST_F(NewProjectChoicesTest, AnUnsetFadeTimePreferenceGivesTwoSeconds)
{
    createProject();
    EXPECT_EQ(operations.fadeTimes,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{77, 200}}));
}

TEST_F(NewProjectChoicesTest, ControllerAndTwoUniversesWithoutDali)
{
    choices.controller = {QStringLiteral("TSC-004512"), 1536};
    createProject(false);
    const auto controllers = idsOf<Controller>();
    ASSERT_EQ(controllers, (std::vector<Archive::ObjectId>{0}));
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0, dbId);
    EXPECT_EQ(controller->kind(), 7);
    EXPECT_EQ(controller->userId().number(), 1u);
    EXPECT_EQ(controller->serialNumber(0), QStringLiteral("TSC-004512"));
    EXPECT_EQ(controller->capacity(), 1536u);
    EXPECT_TRUE(idsOf<DaliInterface>().empty());
    EXPECT_EQ(universeAddresses(),
              (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{1, 0}, {1, 1}}));
}

TEST_F(NewProjectChoicesTest, TheDaliFeatureAddsAnInterfaceWithItsUniverse)
{
    createProject(true);
    const auto interfaces = idsOf<DaliInterface>();
    ASSERT_EQ(interfaces.size(), 1u);
    const Archive::ObjectId g = interfaces[0];
    EXPECT_EQ(Archive::ConstObjectPtr<Controller>::find(0, dbId)->daliInterfaceId(), g);
    EXPECT_EQ(universeAddresses(),
              (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{512, g}, {1, 0}, {1, 1}}));
}

TEST_F(NewProjectChoicesTest, TagSetsInTypeOrderNumberedColouredAndShown)
{
    choices.tagSetTypes = {8, 0, 3};
    createProject();
    EXPECT_EQ(operations.createdTypes, (std::vector<std::uint8_t>{0, 3, 8}));
    EXPECT_EQ(operations.runLabels,
              (QStringList{QStringLiteral("Run"), QStringLiteral("Run"), QStringLiteral("Run")}));
    const auto tagSets = idsOf<TagSet>();
    ASSERT_EQ(tagSets.size(), 3u);
    const std::vector<std::uint32_t> colours = {0xFFEE1C25u, 0xFFF58225u, 0xFFFEF102u};
    const auto schedule = Archive::ConstObjectPtr<ScheduleViewState>::find(12, dbId);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSets[i], dbId);
        EXPECT_EQ(tagSet->userObjectId().number(), i + 1);
        EXPECT_EQ(tagSet->getColour(), colours[i]);
        EXPECT_TRUE(schedule->isTagSetVisible(tagSets[i]));
    }
}

TEST_F(NewProjectChoicesTest, TagSetColoursRepeatAfterTen)
{
    choices.tagSetTypes = {0, 1, 2, 3, 4, 5, 6, 8, 254, 7, 9};
    createProject();
    const auto tagSets = idsOf<TagSet>();
    ASSERT_EQ(tagSets.size(), 11u);
    EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(tagSets[9], dbId)->getColour(), 0xFFA3218Eu);
    EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(tagSets[10], dbId)->getColour(), 0xFFEE1C25u);
}

// A type of which no tag set can be made is passed over without failing the new project.
TEST_F(NewProjectChoicesTest, ATagSetTypeThatMakesNoTagSetIsPassedOver)
{
    choices.tagSetTypes = {8, 7, 0};
    operations.refusedTypes = {7};
    createProject();
    EXPECT_EQ(operations.createdTypes, (std::vector<std::uint8_t>{0, 7, 8}));
    const auto tagSets = idsOf<TagSet>();
    ASSERT_EQ(tagSets.size(), 2u);
    const auto schedule = Archive::ConstObjectPtr<ScheduleViewState>::find(12, dbId);
    const std::uint32_t colours[] = {0xFFEE1C25u, 0xFFF58225u};
    for (std::uint32_t i = 0; i < 2; ++i) {
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSets[i], dbId);
        EXPECT_EQ(tagSet->userObjectId().number(), i + 1);
        EXPECT_EQ(tagSet->getColour(), colours[i]);
        EXPECT_TRUE(schedule->isTagSetVisible(tagSets[i]));
    }
}

TEST_F(NewProjectChoicesTest, FixtureTypesImportWithMappedFunctionsAndCustomKeys)
{
    library.functionList.appendFunction(Function(QStringLiteral("Intensity"), 0x01));
    library.functionList.appendFunction(Function(QStringLiteral("Zoom"), 0x08));
    library.functionList.appendFunction(Function(QStringLiteral("Frost"), 0x10));
    const auto custom = FixtureModelKey(100, FixtureModelKey::anyModel, 0);
    const auto otherCustom = FixtureModelKey(100, 5, FixtureModelKey::anyMode);
    const auto complete = FixtureModelKey(100, 9, 2);
    const auto skipped = FixtureModelKey(800, 1, 1);
    const auto unknown = FixtureModelKey(12, 3, 4);
    library.addModel(custom, {0, 2});
    library.addModel(otherCustom, {1, 2}, true);
    library.addModel(complete, {1});
    library.addModel(skipped, {0});
    choices.fixtureTypes = {custom, unknown, skipped, otherCustom, complete};
    createProject();

    EXPECT_EQ(Archive::ConstObjectPtr<Function>::find(32, dbId)->name(), QStringLiteral("Frost"));
    EXPECT_EQ(Archive::ConstObjectPtr<Function>::find(32, dbId)->category(), 0x10);
    EXPECT_EQ(Archive::ConstObjectPtr<Function>::find(33, dbId)->name(), QStringLiteral("Zoom"));
    EXPECT_EQ(idsOf<Function>().size(), 30u);

    std::vector<std::uint32_t> keys;
    std::vector<std::vector<std::uint32_t>> functions;
    Archive::ObjectIterator<FixtureModel> models(dbId);
    while (models.next()) {
        keys.push_back(models.get()->spec().key.value());
        std::vector<std::uint32_t> used;
        for (const auto& entry : models.get()->elements().at(0).parameters)
            used.push_back(entry.first);
        functions.push_back(used);
    }
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{100, 32868, complete.value()}));
    EXPECT_EQ(functions, (std::vector<std::vector<std::uint32_t>>{{0, 32}, {32, 33}, {33}}));
    Archive::ObjectIterator<FixtureModel> again(dbId);
    ASSERT_TRUE(again.next() && again.next());
    ASSERT_EQ(again.get()->hueTables().size(), 1u);
    EXPECT_EQ(again.get()->hueTables()[0].functionNumber, 32u);
}

TEST_F(NewProjectChoicesTest, TheRemoteSiteLinkIsSavedWithoutItsToken)
{
    choices.cloudConnection = std::make_shared<CloudConnection>(
        QByteArray("portal.example.test\0junk", 24), QStringLiteral("api.example.test"),
        QStringLiteral("user-17"), QStringLiteral("site-4"), QStringLiteral("Main Hall"),
        QByteArrayLiteral("Bearer secret-token"));
    createProject();
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::find(0, dbId);
    EXPECT_EQ(properties->remoteSiteOrigin(), QStringLiteral("portal.example.test"));
    EXPECT_EQ(properties->remoteSiteApiDomain(), QStringLiteral("api.example.test"));
    EXPECT_EQ(properties->remoteSiteExtraText(), QStringLiteral("Main Hall"));
    EXPECT_EQ(properties->remoteSiteLinkText(), QStringLiteral("site-4"));

    const auto holder = Archive::ConstObjectPtr<ProjectCloudConnection>::find(34, dbId);
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->connection());
    EXPECT_NE(holder->connection(), choices.cloudConnection);
    EXPECT_TRUE(*holder->connection() == *choices.cloudConnection);

    const QByteArray saved =
        StreamBytes::writeBytes([&properties](OutStream& out) { properties->streamOut(out); });
    EXPECT_FALSE(saved.contains("secret-token"));
    EXPECT_FALSE(saved.contains(QStringLiteral("secret-token").toUtf8()));
    EXPECT_FALSE(saved.contains(QByteArray::fromRawData("s\0e\0c\0r\0e\0t", 11)));
    // The login's user id is not saved either.
    EXPECT_FALSE(saved.contains(QByteArray::fromRawData("u\0s\0e\0r\0-\0"
                                                        "1\0"
                                                        "7",
                                                        13)));
}

TEST_F(NewProjectChoicesTest, NoLinkLeavesTheConnectionEmpty)
{
    createProject();
    const auto holder = Archive::ConstObjectPtr<ProjectCloudConnection>::find(34, dbId);
    ASSERT_TRUE(holder);
    EXPECT_FALSE(holder->connection());
}

TEST_F(NewProjectChoicesTest, WithoutOperationsNothingIsMade)
{
    const ChoicesEdition edition(false);
    Archive::EditTransaction transaction(dbId);
    ensureProjectDefaults(dbId, edition, [] { return 7u; });
    ASSERT_EQ(NewProjectOperations::instance(), nullptr);
    EXPECT_THROW(applyNewProjectChoices(dbId, choices, edition, library, *preferences),
                 std::logic_error);
}

TEST_F(NewProjectChoicesTest, TheInstalledOperationsAreUsedWhenNoneAreGiven)
{
    NewProjectOperations::setInstance(&operations);
    const ChoicesEdition edition(false);
    {
        Archive::EditTransaction transaction(dbId);
        ensureProjectDefaults(dbId, edition, [] { return 7u; });
        applyNewProjectChoices(dbId, choices, edition, library, *preferences);
        transaction.commit();
    }
    NewProjectOperations::setInstance(nullptr);
    EXPECT_EQ(operations.offSceneSpaces.size(), 1u);
}

// A taken id fails the step with the database's error; the caller's rollback leaves nothing.
TEST_F(NewProjectChoicesTest, ATakenIdFailsWithTheDatabaseError)
{
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = 5;
        Archive::addObject(1, id, Archive::ObjectPtr<Function>::create(), dbId);
        transaction.commit();
    }
    const ChoicesEdition edition(false);
    {
        Archive::EditTransaction transaction(dbId);
        ensureProjectDefaults(dbId, edition, [] { return 7u; });
        EXPECT_THROW(
            applyNewProjectChoices(dbId, choices, edition, library, *preferences, &operations),
            Archive::archive_exception);
    }
    EXPECT_EQ(idsOf<Function>(), (std::vector<Archive::ObjectId>{5}));
    EXPECT_FALSE(Archive::findObject(0, 0, dbId));
}

} // namespace
