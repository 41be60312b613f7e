#include "archive/database.h"
#include "model/custom_tag_set.h"
#include "model/dali_interface.h"
#include "model/dali_scene_directory.h"
#include "model/edmx_pass_through_bus.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_label.h"
#include "model/interface/interface_page_switcher.h"
#include "model/io_m_instance.h"
#include "model/io_m_type_tracker.h"
#include "model/io_module.h"
#include "model/io_module_template_names.h"
#include "model/media_clip.h"
#include "model/object_display_names.h"
#include "model/object_folder.h"
#include "model/pixture_group.h"
#include "model/programming/custom_preset.h"
#include "model/programming/font_data.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/season_tag_set.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/trigger.h"
#include "model/trigger_script.h"

#include "array_database_fixture.h"
#include "key_echo_translator.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class ObjectDisplayTextTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("singletons"), 20},
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 20},
            {5, 0xBFFFFFFFu, QStringLiteral("group"), 20},
            {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), 20},
            {7, 0xBFFFFFFFu, QStringLiteral("media"), 20},
            {10, 0xBFFFFFFFu, QStringLiteral("custom_preset"), 20},
            {11, 0xBFFFFFFFu, QStringLiteral("font"), 20},
            {12, 0xBFFFFFFFu, QStringLiteral("dali_interface"), 20},
            {13, 0xBFFFFFFFu, QStringLiteral("dali_scene"), 20},
            {14, 0xBFFFFFFFu, QStringLiteral("timeline"), 20},
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 20},
            {22, 0xBFFFFFFFu, QStringLiteral("interface"), 20},
            {25, 0xBFFFFFFFu, QStringLiteral("page_switcher"), 20},
            {26, 0xBFFFFFFFu, QStringLiteral("interface_control"), 20},
            {28, 0xBFFFFFFFu, QStringLiteral("folder"), 20},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 20},
            {39, 0xBFFFFFFFu, QStringLiteral("interface_font"), 20},
            {40, 0xBFFFFFFFu, QStringLiteral("io_module"), 20},
            {41, 0xBFFFFFFFu, QStringLiteral("io_instance"), 20},
            {44, 0xBFFFFFFFu, QStringLiteral("pixture_group"), 20},
            {45, 0xBFFFFFFFu, QStringLiteral("space"), 20},
            {46, 0xBFFFFFFFu, QStringLiteral("tag_set"), 20},
            {47, 0xBFFFFFFFu, QStringLiteral("tag"), 20},
            {48, 0xBFFFFFFFu, QStringLiteral("scene"), 20},
            {57, 0xBFFFFFFFu, QStringLiteral("bus"), 20},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    template <class T>
    Archive::ObjectId addNamed(std::uint32_t number, const QString& name,
                               Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        T object;
        object.setUserId(UserObjectId(number, name));
        return add(object, id);
    }
    Archive::ObjectId addScene(std::uint8_t type, std::uint32_t number, const QString& name)
    {
        Scene scene;
        scene.setType(type);
        scene.setUserObjectId(UserObjectId(number, name));
        return add(scene);
    }
    template <class T> Archive::ObjectId addUserObject(std::uint32_t number, const QString& name)
    {
        T object;
        object.setUserObjectId(UserObjectId(number, name));
        return add(object);
    }
    // Puts an object of another class under a fresh id of T's array.
    template <class T, class Other> Archive::ObjectId addForeign(const Other& other)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, Archive::ObjectPtr<Other>::create(other),
                           dbId);
        transaction.commit();
        return id;
    }
};

// One row per call: the text expected and the flag expected (-1: the flag stays unwritten).
struct NameCase
{
    const char* what;
    std::function<QString(bool*)> call;
    QString text;
    int flag;
};

void checkCases(const std::vector<NameCase>& cases)
{
    for (const NameCase& c : cases) {
        // A sentinel that neither true nor false overwrite unnoticed.
        bool flags[2] = {true, false};
        for (bool& flag : flags) {
            const bool before = flag;
            EXPECT_EQ(c.call(&flag), c.text) << c.what;
            if (c.flag < 0)
                EXPECT_EQ(flag, before) << c.what << ": flag written";
            else
                EXPECT_EQ(flag, c.flag == 1) << c.what;
        }
    }
}

class FixedTemplateNames : public IoModuleTemplateNames
{
public:
    QString moduleTitle(std::uint32_t moduleId) const override
    {
        const auto it = titles.find(moduleId);
        return it == titles.end() ? QString() : it->second;
    }
    std::vector<QString> templateNames(std::uint32_t moduleId,
                                       std::uint32_t archiveType) const override
    {
        const auto it = names.find({moduleId, archiveType});
        return it == names.end() ? std::vector<QString>() : it->second;
    }

    std::map<std::uint32_t, QString> titles;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<QString>> names;
};

} // namespace

TEST_F(ObjectDisplayTextTest, DisplayTextTableOfMembers)
{
    const auto group7 = addNamed<Group>(7, QString());
    const auto lobby = addNamed<Group>(0, QStringLiteral("Lobby"));
    const auto stair = addNamed<Group>(12, QStringLiteral("Stairwell"));
    const auto projectSpace = addNamed<Space>(1, QString(), 0);
    const auto space3 = addNamed<Space>(5, QString(), 3);
    const auto offScene = addScene(Scene::Off, 9, QStringLiteral("ignored"));
    const auto timelineScene = addScene(Scene::Timeline, 4, QString());
    const auto dynamicScene = addScene(Scene::Dynamic, 3, QString());
    Scene offIn3;
    offIn3.setType(Scene::Off);
    offIn3.setLocation(SpaceLocation(space3, QPointF()));
    const auto offScene3 = add(offIn3);
    const auto fixture = addNamed<Fixture>(2, QString());
    const auto namedFixture = addNamed<Fixture>(8, QStringLiteral("Batten"));
    const auto timeline = addUserObject<Timeline>(6, QString());
    const auto trigger = addUserObject<Trigger>(11, QString());
    const auto tag = addUserObject<Tag>(4, QString());

    MediaClip intro;
    intro.setUserId(UserObjectId(5, QString()));
    intro.setResourceName(QStringLiteral("/projects/show/media/intro.mov"));
    const auto introClip = add(intro);
    const auto bareClip = addNamed<MediaClip>(6, QString());

    CustomTagSet custom;
    custom.setUserObjectId(UserObjectId(3, QString()));
    const auto customSet = add(custom);
    SeasonTagSet season;
    season.setUserObjectId(UserObjectId(2, QString()));
    const auto seasonSet = add(season);

    const auto foreignFixture = addForeign<Fixture>(Group());
    const auto foreignGroup = addForeign<Group>(Fixture());
    const auto foreignTag = addForeign<Tag>(Group());

    const std::vector<NameCase> cases = {
        {"built-in scenes group", [](bool* f) { return groupDisplayName(0xFFFEu, true, f); },
         QStringLiteral("Scenes"), -1},
        {"built-in simulation group", [](bool* f) { return groupDisplayName(0xFFFCu, false, f); },
         QStringLiteral("Simulation"), -1},
        {"built-in controllers group", [](bool* f) { return groupDisplayName(0xFFFDu, false, f); },
         QStringLiteral("Controllers"), -1},
        {"built-in DALI group", [](bool* f) { return groupDisplayName(0xFFFFu, false, f); },
         QStringLiteral("DALI"), -1},
        {"no group", [](bool* f) { return groupDisplayName(0xFFFFFFFFu, true, f); }, QString(), -1},
        {"unnamed group 7", [=](bool* f) { return groupDisplayName(group7, true, f); },
         QStringLiteral("7: Group 7"), 1},
        {"group 0 never prefixed", [=](bool* f) { return groupDisplayName(lobby, true, f); },
         QStringLiteral("Lobby"), 0},
        {"named group prefixed", [=](bool* f) { return groupDisplayName(stair, true, f); },
         QStringLiteral("12: Stairwell"), 0},
        {"project space", [=](bool* f) { return spaceDisplayName(projectSpace, false, f); },
         QStringLiteral("Project Space"), 1},
        {"space 3 number 5", [=](bool* f) { return spaceDisplayName(space3, false, f); },
         QStringLiteral("Space 5"), 1},
        {"off scene", [=](bool* f) { return sceneDisplayName(offScene, false, f); },
         QStringLiteral("Off"), 1},
        {"off scene prefixed", [=](bool* f) { return sceneDisplayName(offScene, true, f); },
         QStringLiteral("Off"), 1},
        {"timeline scene", [=](bool* f) { return sceneDisplayName(timelineScene, false, f); },
         QStringLiteral("Timeline 4"), 1},
        {"off scene of space 3 in a list", [=](bool*) { return sceneListName(offScene3); },
         QStringLiteral("Off (Space 5)"), -1},
        {"off scene outside spaces in a list", [=](bool*) { return sceneListName(offScene); },
         QStringLiteral("Off"), -1},
        {"timeline scene in a list", [=](bool*) { return sceneListName(timelineScene); },
         QStringLiteral("Timeline 4"), -1},
        {"no scene in a list", [](bool*) { return sceneListName(0xFFFFFFFFu); }, QString(), -1},
        {"dynamic scene prefixed", [=](bool* f) { return sceneDisplayName(dynamicScene, true, f); },
         QStringLiteral("3: Dynamic 3"), 1},
        {"timeline", [=](bool* f) { return timelineDisplayName(timeline, true, f); },
         QStringLiteral("6: Timeline 6"), 1},
        {"trigger", [=](bool* f) { return triggerDisplayName(trigger, false, f); },
         QStringLiteral("Trigger 11"), 1},
        {"tag", [=](bool* f) { return tagDisplayName(tag, f); }, QStringLiteral("Tag 4"), 1},
        {"clip by file name", [=](bool* f) { return mediaDisplayName(introClip, f); },
         QStringLiteral("intro.mov"), 1},
        {"clip without file", [=](bool* f) { return mediaDisplayName(bareClip, f); },
         QStringLiteral("Media 6"), 1},
        {"custom tag set",
         [=](bool* f) {
             const DisplayText t = tagSetDisplayName(customSet);
             *f = t.defaulted;
             return t.text;
         },
         QStringLiteral("Custom 3"), 1},
        {"season tag set prefixed",
         [=](bool* f) {
             const DisplayText t = tagSetDisplayName(seasonSet, true);
             *f = t.defaulted;
             return t.text;
         },
         QStringLiteral("2: Season"), 1},
        {"group under a fixture id",
         [=](bool* f) { return groupDisplayName(foreignGroup, false, f); }, QString(), -1},
        {"fixture under a group id",
         [=](bool*) { return fixtureDisplayName(foreignFixture, true); }, QString(), -1},
        {"tag under another class", [=](bool* f) { return tagDisplayName(foreignTag, f); },
         QString(), -1},
        {"space under a missing id", [](bool* f) { return spaceDisplayName(17, false, f); },
         QString(), -1},
        {"space of -1", [](bool* f) { return spaceDisplayName(0xFFFFFFFFu, true, f); }, QString(),
         -1},
    };
    checkCases(cases);

    EXPECT_EQ(fixtureDisplayName(fixture), QString());
    EXPECT_EQ(fixtureDisplayName(fixture, true), QStringLiteral("2: "));
    EXPECT_EQ(fixtureDisplayName(namedFixture, true), QStringLiteral("8: Batten"));
    EXPECT_EQ(tagDefaultName(tag), QStringLiteral("Tag 4"));
    EXPECT_EQ(tagDefaultName(0xFFFFFFFFu), QString());
    EXPECT_EQ(tagDefaultName(foreignTag), QString());
    const DisplayText none = tagSetDisplayName(0xFFFFFFFFu, true);
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_FALSE(none.defaulted);
}

TEST_F(ObjectDisplayTextTest, DisplayTextOfFoldersPresetsAndControls)
{
    const char* roots[] = {"Media", "Custom Presets", "Scenes", "Recordings"};
    for (std::uint32_t id = 0; id < 4; ++id)
        EXPECT_EQ(folderDisplayName(id), QString::fromLatin1(roots[id])) << id;
    EXPECT_TRUE(folderDisplayName(0xFFFFFFFFu).isEmpty());

    ObjectFolder unnamedFolder;
    const auto folder = add(unnamedFolder, 7);
    ObjectFolder namedFolder;
    namedFolder.setName(QStringLiteral("Facade"));
    const auto facade = add(namedFolder, 8);
    EXPECT_EQ(folderDisplayName(folder), QStringLiteral("Unnamed Folder"));
    EXPECT_EQ(folderDisplayName(facade), QStringLiteral("Facade"));
    EXPECT_TRUE(folderDisplayName(9).isEmpty());

    const auto unnamedPreset = add(CustomPreset());
    CustomPreset warm;
    warm.setName(QStringLiteral("Warm"));
    const auto warmPreset = add(warm);
    EXPECT_EQ(customPresetDisplayName(unnamedPreset), QStringLiteral("Unnamed preset"));
    EXPECT_EQ(customPresetDisplayName(warmPreset), QStringLiteral("Warm"));
    EXPECT_TRUE(customPresetDisplayName(0xFFFFFFFFu).isEmpty());

    InterfaceLabel button;
    button.setName(QStringLiteral("Door"));
    const auto control = add(button);
    const struct
    {
        int event;
        const char* text;
    } events[] = {{0, "Door"},           {1, "Door pressed"}, {2, "Door increment"},
                  {3, "Door decrement"}, {4, "Door"},         {-1, "Door"}};
    for (const auto& e : events)
        EXPECT_EQ(controlEventText(control, e.event), QString::fromLatin1(e.text)) << e.event;
    EXPECT_TRUE(controlEventText(control + 1, 1).isEmpty());
    EXPECT_TRUE(controlEventText(0xFFFFFFFFu, 1).isEmpty());
}

TEST_F(ObjectDisplayTextTest, DisplayTextOfInterfacesBusesAndDali)
{
    InterfaceConfiguration unnamedConfiguration;
    unnamedConfiguration.setNumber(3);
    const auto configuration = add(unnamedConfiguration);
    bool defaulted = false;
    EXPECT_EQ(interfaceDisplayName(configuration, &defaulted), QStringLiteral("Interface 3"));
    EXPECT_TRUE(defaulted);

    EdmxPassThroughBus artNet;
    artNet.setUserId(UserObjectId(2, QString()));
    artNet.setInputProtocol(2);
    artNet.setInputUniverse(7);
    const auto artNetBus = add(artNet);
    EdmxPassThroughBus sacn;
    sacn.setUserId(UserObjectId(4, QStringLiteral("Roof")));
    sacn.setInputProtocol(3);
    sacn.setInputUniverse(65535 - 1);
    const auto sacnBus = add(sacn);
    EdmxPassThroughBus dmx;
    dmx.setUserId(UserObjectId(5, QString()));
    dmx.setInputProtocol(1);
    dmx.setInputUniverse(1);
    const auto dmxBus = add(dmx);
    EXPECT_EQ(edmxBusDisplayName(artNetBus, false, true, &defaulted),
              QStringLiteral("Bus 2 - Art-Net 7"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(edmxBusDisplayName(artNetBus, true, false), QStringLiteral("2: Bus 2"));
    EXPECT_EQ(edmxBusDisplayName(sacnBus, true, true, &defaulted),
              QStringLiteral("4: Roof - sACN 65534"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(edmxBusDisplayName(dmxBus, false, true), QStringLiteral("Bus 5"));

    DaliInterface bus;
    bus.setUserObjectId(UserObjectId(1, QString()));
    DaliGroup named;
    named.setName(QStringLiteral("Corridor"));
    bus.setGroup(DaliInterface::controlGearFrame, 2, named);
    bus.setGroup(DaliInterface::controlGearFrame, 5, DaliGroup());
    const auto daliBus = add(bus);
    EXPECT_EQ(daliInterfaceDisplayName(daliBus), QStringLiteral("Interface 1"));
    EXPECT_EQ(daliGroupDisplayName(daliBus, 2, true, &defaulted), QStringLiteral("2: Corridor"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(daliGroupDisplayName(daliBus, 5, false, &defaulted), QStringLiteral("Group 5"));
    EXPECT_TRUE(defaulted);
    EXPECT_TRUE(daliGroupDisplayName(daliBus, 9).isEmpty());
    EXPECT_TRUE(daliGroupDisplayName(0xFFFFFFFFu, 2).isEmpty());
}

TEST_F(ObjectDisplayTextTest, DisplayTextOfIoModuleInstancesAndTemplates)
{
    IoModule serial;
    serial.package().name = QStringLiteral("Serial Port");
    serial.assignTemplateId(IoMTypeKey(16, 0), 0);
    serial.assignTemplateId(IoMTypeKey(16, 1), 1);
    serial.assignTemplateId(IoMTypeKey(18, 2), 4);
    const auto moduleId = add(serial, 3);
    IoMInstance instance;
    instance.setModuleId(moduleId);
    instance.setUserId(UserObjectId(2, QString()));
    const auto instanceId = add(instance);
    bool defaulted = false;
    EXPECT_EQ(ioModuleInstanceDisplayName(instanceId, &defaulted), QStringLiteral("Serial Port 2"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(ioModuleInstanceDisplayName(&serial, &instance), QStringLiteral("Serial Port 2"));
    EXPECT_TRUE(ioModuleInstanceDisplayName(nullptr, &instance).isEmpty());
    EXPECT_TRUE(ioModuleInstanceDisplayName(&serial, nullptr).isEmpty());

    IoMTypeTracker tracker;
    tracker.initialise(64, 64, 64);
    tracker.registerModule(std::int32_t(moduleId), dbId);
    add(tracker, IoMTypeTracker::singletonId);

    FixedTemplateNames templates;
    templates.titles[moduleId] = QStringLiteral("Serial");
    templates.names[{moduleId, 16}] = {QStringLiteral("Line received"),
                                       QStringLiteral("Port opened")};
    templates.names[{moduleId, 18}] = {QStringLiteral("Send line")};
    EXPECT_EQ(ioModuleTemplateText(IoMTypeKey(16, 1), templates),
              QStringLiteral("Serial: Port opened"));
    // Index 4 of an action list of one: the module was updated since.
    EXPECT_EQ(ioModuleTemplateText(IoMTypeKey(18, 2), templates), QStringLiteral("Serial"));
    EXPECT_TRUE(ioModuleTemplateText(IoMTypeKey(17, 0), templates).isEmpty());

    templates.titles.clear();
    EXPECT_EQ(ioModuleTemplateText(IoMTypeKey(16, 0), templates), QStringLiteral("Line received"));
    EXPECT_TRUE(ioModuleTemplateText(IoMTypeKey(18, 2), templates).isEmpty());
}

TEST_F(ObjectDisplayTextTest, DisplayTextOfDaliScenesByTheirNumber)
{
    DaliScene unnamedScene;
    const auto unnamed = add(unnamedScene);
    DaliScene evening;
    evening.setName(QStringLiteral("Evening"));
    const auto named = add(evening);
    bool defaulted = false;
    // No scene table yet: nothing to resolve.
    EXPECT_TRUE(daliSceneDisplayName(3, &defaulted).isEmpty());

    Archive::ArchiveDirectory<DaliScene, 13u> table;
    table.insert(3, unnamed);
    table.insert(4.5, named);
    add(table, DaliSceneTable::tableId);
    EXPECT_EQ(daliSceneDisplayName(3, &defaulted), QStringLiteral("Scene 3"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(daliSceneDisplayName(4.5, &defaulted), QStringLiteral("Evening"));
    EXPECT_FALSE(defaulted);
    defaulted = true;
    EXPECT_TRUE(daliSceneDisplayName(7, &defaulted).isEmpty());
    EXPECT_TRUE(defaulted);
}

TEST_F(ObjectDisplayTextTest, DisplayTextOfPlaylistsNeedsTheMediaProjectDatabase)
{
    bool defaulted = true;
    if (!Archive::Database::exists(3))
        EXPECT_TRUE(playlistDisplayName(0, &defaulted).isEmpty());
    EXPECT_TRUE(playlistDisplayName(0xFFFFFFFFu, &defaulted).isEmpty());
    EXPECT_TRUE(defaulted);
}

TEST_F(ObjectDisplayTextTest, DisplayTextOfNumberedPatterns)
{
    const auto pixtureGroup = addNamed<PixtureGroup>(9, QString());
    const auto staticScene = addUserObject<StaticScene>(14, QString());
    const auto script = addUserObject<TriggerScript>(3, QString());
    const auto switcher = addUserObject<InterfacePageSwitcher>(2, QString());
    const auto namedSwitcher = addUserObject<InterfacePageSwitcher>(5, QStringLiteral("Floors"));
    FontData font;
    font.setIdentity(UserObjectId(6, QString()));
    const auto fontId = add(font);
    InterfaceFont interfaceFont;
    interfaceFont.setNumber(8);
    const auto interfaceFontId = add(interfaceFont);
    Trigger trigger;
    trigger.setUserObjectId(UserObjectId(21, QStringLiteral("Dusk")));

    const std::vector<NameCase> cases = {
        {"pixture group", [=](bool* f) { return pixtureGroupDisplayName(pixtureGroup, true, f); },
         QStringLiteral("9: Group 9"), 1},
        {"static scene", [=](bool* f) { return staticSceneDisplayName(staticScene, false, f); },
         QStringLiteral("Scene 14"), 1},
        {"trigger script", [=](bool* f) { return triggerScriptDisplayName(script, f); },
         QStringLiteral("Trigger Script 3"), 1},
        {"page switcher", [=](bool* f) { return pageSwitcherDisplayName(switcher, f); },
         QStringLiteral("Page Switcher 2"), 1},
        {"named page switcher", [=](bool* f) { return pageSwitcherDisplayName(namedSwitcher, f); },
         QStringLiteral("Floors"), 0},
        {"font", [=](bool* f) { return fontDisplayName(fontId, f); }, QStringLiteral("Font 6"), 1},
        {"interface font", [=](bool* f) { return interfaceFontDisplayName(interfaceFontId, f); },
         QStringLiteral("Font 8"), 1},
        {"trigger already found", [&](bool* f) { return triggerDisplayName(trigger, true, f); },
         QStringLiteral("21: Dusk"), 0},
        {"missing pixture group",
         [=](bool* f) { return pixtureGroupDisplayName(pixtureGroup + 1, true, f); }, QString(),
         -1},
        {"missing font", [](bool* f) { return fontDisplayName(0xFFFFFFFFu, f); }, QString(), -1},
        {"font of a database not open",
         [=](bool* f) {
             QString text = QStringLiteral("unset");
             EXPECT_NO_THROW(text = fontDisplayName(fontId, f, 0x7F00));
             return text;
         },
         QString(), -1},
    };
    checkCases(cases);
}

TEST_F(ObjectDisplayTextTest, DisplayTextDefaultsAreLookedUpInTheObjectContext)
{
    const auto group = addNamed<Group>(7, QString());
    const auto projectSpace = addNamed<Space>(1, QString(), 0);
    const auto offScene = addScene(Scene::Off, 9, QString());
    const auto timeline = addUserObject<Timeline>(6, QString());
    const auto tag = addUserObject<Tag>(4, QString());
    CustomTagSet custom;
    custom.setUserObjectId(UserObjectId(3, QString()));
    const auto customSet = add(custom);
    SeasonTagSet season;
    season.setUserObjectId(UserObjectId(2, QString()));
    const auto seasonSet = add(season);
    const auto preset = add(CustomPreset());
    InterfaceLabel button;
    button.setName(QStringLiteral("Door"));
    const auto control = add(button);

    const ModelTest::EchoedTranslations echo;
    const struct
    {
        QString text;
        const char* expected;
    } cases[] = {
        {groupDisplayName(0xFFFEu), "[QObject|Scenes|]"},
        {groupDisplayName(group, true), "7: [QObject|Group 7|]"},
        {spaceDisplayName(projectSpace), "[QObject|Project Space|]"},
        {sceneDisplayName(offScene), "[QObject|Off|]"},
        {timelineDisplayName(timeline), "[QObject|Timeline 6|]"},
        {tagDisplayName(tag), "[QObject|Tag 4|]"},
        {tagSetDisplayName(customSet).text, "[QObject|Custom 3|]"},
        {tagSetDisplayName(seasonSet).text, "[TagSet::Type|Season|]"},
        {folderDisplayName(3), "[QObject|Recordings|]"},
        {customPresetDisplayName(preset), "[QObject|Unnamed preset|]"},
        {controlEventText(control, 2), "Door [QObject|increment|]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}
