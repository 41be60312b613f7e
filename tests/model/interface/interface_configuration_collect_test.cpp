// What an interface configuration collects from its pages: the theme's skins its controls use
// and the ids its pages and buttons refer to; its render dispatch and huge stored counts.
#include "model/model_stream_support.h"

#include "model/interface/interface_button.h"
#include "model/interface/interface_clock.h"
#include "model/interface/interface_colour_picker.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_database_fixture.h"
#include "model/interface/interface_keypad.h"
#include "model/interface/interface_label.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_render_recorder.h"
#include "model/interface/interface_slider.h"
#include "model/interface/interface_theme.h"

using namespace ModelTest;

namespace {

class InterfaceCollectTest : public InterfaceDatabaseTest
{
protected:
    template <class T> Archive::ObjectId control(const QString& skinName)
    {
        T made;
        made.setSkinName(skinName);
        return add(made);
    }

    Archive::ObjectId page(const std::vector<Archive::ObjectId>& controls,
                           std::uint32_t first = Archive::INVALID_OBJECT,
                           std::uint32_t second = Archive::INVALID_OBJECT)
    {
        InterfacePage made;
        for (Archive::ObjectId id : controls)
            made.addControl(id);
        made.setFirstReferenceId(first);
        made.setSecondReferenceId(second);
        return add(made);
    }

    // A theme with a skin "Flat" for every control item type.
    Archive::ObjectId flatTheme()
    {
        InterfaceTheme theme;
        for (int itemType : {1, 2, 3, 4, 6, 7})
            theme.addSkin(itemType, QStringLiteral("Flat"));
        return add(theme);
    }

    InterfaceConfiguration configuration(Archive::ObjectId theme,
                                         const std::vector<Archive::ObjectId>& pages)
    {
        InterfaceConfiguration made;
        made.setThemeId(theme);
        for (Archive::ObjectId id : pages)
            made.insertPage(std::int32_t(id), -1);
        return made;
    }
};

std::vector<int> itemTypesOf(const InterfaceConfiguration::SkinsByItemType& skins)
{
    std::vector<int> types;
    for (const auto& entry : skins) {
        EXPECT_EQ(entry.second.itemType(), entry.first);
        types.push_back(entry.first);
    }
    return types;
}

} // namespace

TEST_F(InterfaceCollectTest, SkinsOfEveryControlKind)
{
    const QString flat = QStringLiteral("Flat");
    const auto kinds = page({control<InterfaceButton>(flat), control<InterfaceSlider>(flat),
                             control<InterfaceColourPicker>(flat), control<InterfaceKeypad>(flat),
                             control<InterfaceLabel>(flat), control<InterfaceClock>(flat)});
    const auto theme = flatTheme();
    const InterfaceConfiguration config = configuration(theme, {kinds});
    const auto skins = config.collectSkins();
    EXPECT_EQ(itemTypesOf(skins), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    for (const auto& entry : skins)
        EXPECT_EQ(entry.second.name(), flat);
    // The copies outlive the theme.
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(27, Archive::findObject(27, theme, dbId), dbId);
        transaction.commit();
    }
    EXPECT_EQ(skins.begin()->second.name(), flat);
    EXPECT_TRUE(config.collectSkins().empty()) << "no theme";
    EXPECT_TRUE(configuration(Archive::INVALID_OBJECT, {kinds}).collectSkins().empty());
}

TEST_F(InterfaceCollectTest, SkinsPerControlSkippingWhatIsMissing)
{
    const QString flat = QStringLiteral("Flat");
    const auto first = control<InterfaceButton>(flat);
    const auto second = control<InterfaceButton>(flat);
    const auto unnamed = control<InterfaceButton>(QString());
    const auto unknown = control<InterfaceButton>(QStringLiteral("Glossy"));
    const auto notAControl = add(InterfacePage(), 26);
    const auto onePage = page({first, second, unnamed, unknown, notAControl, 999});
    const auto otherPage = page({control<InterfaceButton>(flat), first});
    const InterfaceConfiguration config = configuration(flatTheme(), {onePage, 777, otherPage});
    EXPECT_EQ(itemTypesOf(config.collectSkins()), (std::vector<int>{1, 1, 1}))
        << "three controls use the skin; the one listed twice counts once";
}

TEST_F(InterfaceCollectTest, CollectedSkinsKeepTheirValuesWhenTheThemeIsEdited)
{
    const QString flat = QStringLiteral("Flat");
    const auto kinds = page({control<InterfaceButton>(flat), control<InterfaceButton>(flat),
                             control<InterfaceSlider>(flat)});
    const auto theme = flatTheme();
    const InterfaceConfiguration config = configuration(theme, {kinds});
    const auto skins = config.collectSkins();
    ASSERT_EQ(skins.size(), 3u);
    const InterfaceSkin before = skins.begin()->second;
    ASSERT_FALSE(before.properties().empty());
    const QString key = before.properties().begin()->first;
    const QVariant value = before.value(key);
    {
        Archive::EditTransaction transaction(dbId);
        auto edited = Archive::ObjectPtr<InterfaceTheme>::edit(theme, dbId);
        ASSERT_TRUE(edited);
        InterfaceSkin* skin = edited->skin(1, flat);
        ASSERT_NE(skin, nullptr);
        skin->setValue(key, QStringLiteral("edited"));
        skin->removeProperty(std::prev(skin->properties().end())->first);
        skin->setName(QStringLiteral("Renamed"));
        edited->removeSkin(2, flat);
        transaction.commit();
    }
    const auto stored = Archive::ConstObjectPtr<InterfaceTheme>::find(theme, dbId);
    EXPECT_EQ(stored->skin(1, flat)->name(), QStringLiteral("Renamed"));
    EXPECT_EQ(stored->skin(1, flat)->value(key), QVariant(QStringLiteral("edited")));
    EXPECT_EQ(stored->skin(2, flat), nullptr);
    for (const auto& entry : skins) {
        EXPECT_EQ(entry.second.name(), flat);
        if (entry.first == 1) {
            EXPECT_EQ(entry.second, before);
            EXPECT_EQ(entry.second.value(key), value);
        }
    }
    InterfaceTheme fresh;
    fresh.addSkin(2, flat);
    EXPECT_EQ(skins.find(2)->second, *fresh.skin(2, flat)) << "outlives its removal";
}

TEST_F(InterfaceCollectTest, ReferencedIdsOfPagesAndButtons)
{
    InterfaceButton referring;
    referring.setReferencedObjectId(40);
    InterfaceButton alsoReferring;
    alsoReferring.setReferencedObjectId(41);
    InterfaceSlider slider;
    const auto buttons = std::vector<Archive::ObjectId>{add(referring), add(InterfaceButton()),
                                                        add(slider), add(alsoReferring)};
    const auto one = page(buttons, 10, 20);
    const auto two = page({}, Archive::INVALID_OBJECT, 21);
    const auto three = page({}, 11, Archive::INVALID_OBJECT);
    const InterfaceConfiguration config =
        configuration(Archive::INVALID_OBJECT, {one, 555, two, three});
    const InterfaceConfiguration::ReferencedIds ids = config.collectReferencedIds(dbId);
    EXPECT_EQ(ids[0], (std::set<std::int32_t>{20, 21}));
    EXPECT_EQ(ids[1], (std::set<std::int32_t>{10, 11}));
    EXPECT_EQ(ids[2], (std::set<std::int32_t>{40, 41}));
}

TEST(InterfaceConfigurationRenderTest, AcceptThroughBothBases)
{
    const InterfaceConfiguration config;
    InterfaceRenderRecorder recorder;
    config.accept(recorder);
    static_cast<const RenderableInterfaceObject&>(config).accept(recorder);
    using Visit = InterfaceRenderRecorder::Visit;
    EXPECT_EQ(recorder.visits,
              (std::vector<Visit>{{"configuration", &config}, {"configuration", &config}}));
}

TEST(InterfaceConfigurationRenderTest, HugePageCountFailsAtTheEndOfTheBytes)
{
    Bytes bytes;
    bytes.tag(135).text(QString()).u8(1).u16(480).u16(272).u8(0);
    bytes.u32(0).u32(0xFFFFFFFFu).block(6, 4000000000u).u32(1).u32(2);
    InterfaceConfiguration config;
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes.bytes(), currentVersion,
                            [&](InStream& in) { config.streamIn(in); });
              }),
              "Error reading from file");
}
