// The theme and skin steps' working copy over an activated project with the shipped "Standard"
// theme and the test theme "Context test": loading the stations' common theme, default skin,
// skin tag set and tag skins, the tag list with each tag's skin, and the commit as undo
// commands and property model values.
#include "touch_station_project.h"

#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "property_models/touch_station_property_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TouchStationTest;
using StationProperty = TouchStationPropertyModel;

const QUuid unknownTheme(QStringLiteral("{0000dead-0000-4000-8000-00000000beef}"));

// The project space with two stations; the tag sets "Moods" (tags "Calm", "Party") and the
// disabled "Seasons" (tag "Winter"). The stations' themes are set after activation.
class ThemeCoordinator : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        projectSpace = addSpace(none, 0);
        moods = addTagSet(1, QStringLiteral("Moods"));
        calm = addTag(moods, 1, QStringLiteral("Calm"));
        party = addTag(moods, 2, QStringLiteral("Party"));
        seasons = addTagSet(2, QStringLiteral("Seasons"), false);
        winter = addTag(seasons, 1, QStringLiteral("Winter"));
        first = addStation(projectSpace);
        second = addStation(projectSpace);
        activateWithThemes();
        for (const std::uint32_t id : {first, second})
            changeStation(id, [](TouchStation& s) {
                s.setTheme({standardTheme(), 1});
                s.setDefaultSkin(1);
                s.setSkinTagSetId(Archive::INVALID_OBJECT);
            });
    }

    void TearDown() override
    {
        tester.reset();
        coordinator.reset();
        properties.reset();
        TouchStationProject::TearDown();
    }

    void open(std::initializer_list<std::uint32_t> ids = {})
    {
        const bitvector stations = ids.size() ? stationSet(ids) : stationSet({first, second});
        properties = std::make_unique<TouchStationPropertyModel>(stations, *engine);
        coordinator = std::make_unique<ThemeModelCoordinator>(stations, properties.get(), *engine);
        tester = std::make_unique<QAbstractItemModelTester>(
            skins(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    TaggedSkinsModel* skins() const { return coordinator->taggedSkins(); }
    QVariant skinOf(std::uint32_t tag) const
    {
        return skins()->indexOfTag(tag).data(TaggedSkinsModel::SkinRole);
    }
    QVariant skinTextOf(std::uint32_t tag) const
    {
        return skins()->indexOfTag(tag).data(TaggedSkinsModel::SkinTextRole);
    }

    std::unique_ptr<TouchStationPropertyModel> properties;
    std::unique_ptr<ThemeModelCoordinator> coordinator;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::uint32_t projectSpace = none, moods = none, calm = none, party = none;
    std::uint32_t seasons = none, winter = none, first = none, second = none;
};

TEST_F(ThemeCoordinator, LoadsTheCommonThemeDefaultSkinAndSkinTagSet)
{
    changeStation(first, [&](TouchStation& s) { s.setSkinTagSetId(moods); });
    changeStation(second, [&](TouchStation& s) { s.setSkinTagSetId(seasons); });
    open();
    EXPECT_EQ(coordinator->themeId(), standardTheme());
    EXPECT_EQ(coordinator->defaultSkin(), 1);
    // Different skin tag sets: none.
    EXPECT_FALSE(coordinator->hasSkinTagSet());
    EXPECT_EQ(coordinator->skinTagSet(), 0u);
    EXPECT_EQ(coordinator->currentTag(), none);
    ASSERT_NE(coordinator->themeLibraryModel(), nullptr);
    EXPECT_EQ(coordinator->themeLibraryModel()->rowCount(), 2) << "Standard and Context test";

    changeStation(second, [&](TouchStation& s) {
        s.setSkinTagSetId(moods);
        s.setDefaultSkin(0);
        s.setTheme({contextTestTheme(), 1});
    });
    open();
    EXPECT_TRUE(coordinator->hasSkinTagSet());
    EXPECT_EQ(coordinator->skinTagSet(), moods);
    EXPECT_EQ(coordinator->defaultSkin(), Touch::noSkin) << "the stations disagree";
    EXPECT_TRUE(coordinator->themeId().isNull());
}

TEST_F(ThemeCoordinator, OnlyTheTagSkinsEveryStationSharesAreShown)
{
    changeStation(first, [&](TouchStation& s) { s.setTaggedSkins({{calm, 0}, {party, 1}}); });
    changeStation(second, [&](TouchStation& s) { s.setTaggedSkins({{calm, 0}, {party, 0}}); });
    open();
    EXPECT_EQ(skins()->tagSkins(), (std::map<std::uint32_t, Touch::SkinId>{{calm, 0}}));
    EXPECT_EQ(skinOf(calm).userType(), int(QMetaType::UChar));
    EXPECT_EQ(skinOf(calm).toUInt(), 0u);
    EXPECT_EQ(skinTextOf(calm).toString(), QStringLiteral("Dark"));
    // Party has no linked skin: the default skin (1, "Light").
    EXPECT_EQ(skinOf(party).userType(), int(QMetaType::Int));
    EXPECT_EQ(skinOf(party).toInt(), 1);
    EXPECT_EQ(skinTextOf(party).toString(), QStringLiteral("Default (Light)"));
    EXPECT_EQ(skins()->indexOfTag(calm).data().toString(), QStringLiteral("Calm"));
}

TEST_F(ThemeCoordinator, TheSameThemeKeepsTheTagSkinsAnotherClearsThem)
{
    changeStation(first, [&](TouchStation& s) { s.setTaggedSkins({{calm, 1}}); });
    changeStation(second, [&](TouchStation& s) { s.setTaggedSkins({{calm, 1}}); });
    open();
    QSignalSpy themes(coordinator.get(), &ThemeModelCoordinator::currentThemeIdChanged);
    QSignalSpy rows(skins(), &QAbstractItemModel::dataChanged);
    coordinator->setThemeId(standardTheme());
    EXPECT_EQ(themes.count(), 0);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(skinTextOf(calm).toString(), QStringLiteral("Light"));

    coordinator->setDefaultSkin(0);
    coordinator->setThemeId(contextTestTheme());
    ASSERT_EQ(themes.count(), 1);
    EXPECT_EQ(themes.at(0).at(0).toUuid(), contextTestTheme());
    EXPECT_TRUE(skins()->tagSkins().empty());
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toModelIndex(), skins()->indexOfTag(calm));
    EXPECT_EQ(skinTextOf(calm).toString(), QStringLiteral("Default (Plain)"));
    // The property model holds the new theme; the stations do not have it yet.
    EXPECT_EQ(properties->value(StationProperty::ThemeId).toUuid(), contextTestTheme());
    EXPECT_EQ(station(first)->getTheme().first, standardTheme());
}

TEST_F(ThemeCoordinator, SkinTextsOfNoDefaultSkinAndOfTheStandardDefault)
{
    changeStation(first, [](TouchStation& s) { s.setDefaultSkin(Touch::noSkin); });
    changeStation(second, [](TouchStation& s) { s.setDefaultSkin(Touch::noSkin); });
    open();
    EXPECT_EQ(coordinator->defaultSkin(), Touch::noSkin);
    EXPECT_FALSE(skinTextOf(calm).isValid());
    EXPECT_EQ(skinOf(calm).userType(), int(QMetaType::Int));
    EXPECT_EQ(skinOf(calm).toInt(), 255);
    coordinator->setDefaultSkin(0);
    EXPECT_EQ(skinTextOf(calm).toString(), QStringLiteral("Default (Dark)"));
    EXPECT_EQ(skins()->skinName(1), QStringLiteral("Light"));
    EXPECT_TRUE(skins()->skinName(7).isEmpty());
}

TEST_F(ThemeCoordinator, SettersAnnounceOnlyChanges)
{
    open();
    QSignalSpy defaults(coordinator.get(), &ThemeModelCoordinator::currentDefaultSkinChanged);
    QSignalSpy tagSets(coordinator.get(), &ThemeModelCoordinator::currentSkinTagsetChanged);
    QSignalSpy tags(coordinator.get(), &ThemeModelCoordinator::currentTagChanged);
    coordinator->setDefaultSkin(1);
    coordinator->setDefaultSkin(0);
    coordinator->setDefaultSkin(1);
    ASSERT_EQ(defaults.count(), 2);
    EXPECT_EQ(defaults.at(1).at(0).value<Touch::SkinId>(), 1);

    skins()->setTagSkin(calm, 1);
    // The stations have no skin tag set (-1), which is one the coordinator holds.
    ASSERT_TRUE(coordinator->hasSkinTagSet());
    coordinator->setSkinTagSet(Archive::INVALID_OBJECT);
    EXPECT_EQ(tagSets.count(), 0);
    EXPECT_EQ(skins()->tagSkins().size(), 1u);
    ASSERT_NE(seasons, 0u);
    coordinator->setSkinTagSet(seasons);
    ASSERT_EQ(tagSets.count(), 1);
    EXPECT_EQ(tagSets.at(0).at(0).value<Archive::ObjectId>(), seasons);
    EXPECT_TRUE(skins()->tagSkins().empty());

    coordinator->setCurrentTag(party);
    coordinator->setCurrentTag(party);
    ASSERT_EQ(tags.count(), 1);
    ASSERT_NE(party, 0u);
    EXPECT_EQ(tags.at(0).at(0).value<Archive::ObjectId>(), party);
    EXPECT_EQ(coordinator->currentTag(), party);

    coordinator->setTaggedSkins({{party, 0}, {winter, 1}});
    EXPECT_EQ(skins()->tagSkins(),
              (std::map<std::uint32_t, Touch::SkinId>{{party, 0}, {winter, 1}}));
    EXPECT_EQ(skinTextOf(winter).toString(), QStringLiteral("Light"));
    // The skin roles answer nothing outside the rows.
    EXPECT_FALSE(skins()->data(QModelIndex(), TaggedSkinsModel::SkinRole).isValid());
    EXPECT_FALSE(skins()->data(QModelIndex(), TaggedSkinsModel::SkinTextRole).isValid());
}

TEST_F(ThemeCoordinator, ACommitOfAThemeTheLibraryLacksWritesAllButTheTheme)
{
    for (const std::uint32_t id : {first, second})
        changeStation(id, [](TouchStation& s) { s.setTheme({unknownTheme, 4}); });
    changeStation(first, [&](TouchStation& s) { s.setSkinTagSetId(moods); });
    open();
    ASSERT_EQ(coordinator->themeId(), unknownTheme);
    ASSERT_FALSE(coordinator->hasSkinTagSet());
    coordinator->setDefaultSkin(0);
    skins()->setTagSkin(party, 1);
    const int before = projectStack().count();
    coordinator->commitTheme();
    EXPECT_EQ(undoTexts().mid(before), QStringList{QStringLiteral("Assign skins to tags")});
    EXPECT_EQ(properties->value(StationProperty::DefaultSkin).toInt(), 0);
    EXPECT_EQ(properties->value(StationProperty::SkinTagSet).toUInt(), 0xFFFFFFFFu);
    for (const std::uint32_t id : {first, second}) {
        EXPECT_EQ(station(id)->taggedSkins(), (TouchStation::TaggedSkins{{party, 1}})) << id;
        EXPECT_EQ(station(id)->getTheme(), TouchStation::ThemeKey(unknownTheme, 4)) << id;
    }
    // The property model writes the two values when it is applied.
    EXPECT_TRUE(properties->apply());
    EXPECT_EQ(station(first)->getDefaultSkin(), 0);
    EXPECT_EQ(station(first)->getSkinTagSetId(), Archive::INVALID_OBJECT);
}

TEST_F(ThemeCoordinator, ACommitOfAKnownThemeWritesItsUuidAndRevisionAndUndoes)
{
    open();
    coordinator->setThemeId(contextTestTheme());
    coordinator->setSkinTagSet(moods);
    skins()->setTagSkin(calm, 0);
    const int before = projectStack().count();
    coordinator->commitTheme();
    EXPECT_EQ(undoTexts().mid(before),
              (QStringList{QStringLiteral("Set Theme"), QStringLiteral("Assign skins to tags")}));
    EXPECT_EQ(properties->value(StationProperty::SkinTagSet).toUInt(), moods);
    EXPECT_EQ(properties->value(StationProperty::DefaultSkin).toInt(), 1);
    for (const std::uint32_t id : {first, second}) {
        EXPECT_EQ(station(id)->getTheme(), TouchStation::ThemeKey(contextTestTheme(), 1)) << id;
        EXPECT_EQ(station(id)->taggedSkins(), (TouchStation::TaggedSkins{{calm, 0}})) << id;
    }
    projectStack().undo();
    projectStack().undo();
    EXPECT_EQ(station(first)->getTheme(), TouchStation::ThemeKey(standardTheme(), 1));
    EXPECT_TRUE(station(first)->taggedSkins().empty());
}

TEST_F(ThemeCoordinator, ADisabledTagSetsRowIsNotEnabled)
{
    open();
    const QModelIndex disabled = skins()->indexOfTagSet(seasons);
    const QModelIndex enabled = skins()->indexOfTagSet(moods);
    ASSERT_TRUE(disabled.isValid());
    ASSERT_TRUE(enabled.isValid());
    EXPECT_FALSE(skins()->flags(disabled).testFlag(Qt::ItemIsEnabled));
    EXPECT_TRUE(
        skins()->sourceModel()->flags(skins()->mapToSource(disabled)).testFlag(Qt::ItemIsEnabled))
        << "whatever the source says";
    EXPECT_TRUE(skins()->flags(enabled).testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(skins()->flags(skins()->indexOfTag(winter)),
              skins()->sourceModel()->flags(skins()->mapToSource(skins()->indexOfTag(winter))));
    EXPECT_EQ(skins()->indexOfTag(winter).parent(), disabled);
}

// ---- Bad input ----

TEST_F(ThemeCoordinator, TagSkinsOfDeletedTagsAndDeletedStationsAreHarmless)
{
    for (const std::uint32_t id : {first, second})
        changeStation(id, [&](TouchStation& s) { s.setTaggedSkins({{calm, 1}, {999, 0}}); });
    open();
    EXPECT_EQ(skins()->tagSkins(), (std::map<std::uint32_t, Touch::SkinId>{{calm, 1}, {999, 0}}));
    EXPECT_FALSE(skins()->indexOfTag(999).isValid());
    removeStation(second);
    coordinator->setThemeId(contextTestTheme());
    skins()->setTagSkin(999, 0);
    coordinator->commitTheme();
    EXPECT_EQ(station(first)->getTheme(), TouchStation::ThemeKey(contextTestTheme(), 1));
    EXPECT_EQ(station(first)->taggedSkins(), (TouchStation::TaggedSkins{{999, 0}}));
    EXPECT_FALSE(station(second));
}

TEST_F(ThemeCoordinator, AThemeTheLibraryLacksHasNoSkinNames)
{
    for (const std::uint32_t id : {first, second})
        changeStation(id, [](TouchStation& s) { s.setTheme({unknownTheme, 4}); });
    open();
    skins()->setTagSkin(calm, 0);
    EXPECT_TRUE(skins()->skinName(0).isEmpty());
    EXPECT_EQ(skinTextOf(calm).toString(), QString());
    EXPECT_EQ(skinTextOf(party).toString(), QStringLiteral("Default ()"));
}

TEST_F(ThemeCoordinator, NoStationsLoadNothingAndCommitNoCommand)
{
    removeStation(first);
    removeStation(second);
    open({first, second});
    EXPECT_TRUE(coordinator->themeId().isNull());
    EXPECT_EQ(coordinator->defaultSkin(), Touch::noSkin);
    EXPECT_FALSE(coordinator->hasSkinTagSet());
    EXPECT_TRUE(skins()->tagSkins().empty());
    const int before = projectStack().count();
    coordinator->setThemeId(standardTheme());
    coordinator->commitTheme();
    EXPECT_EQ(projectStack().count(), before);
}

class ThemeCoordinatorWithoutLibrary : public ThemeCoordinator
{
protected:
    bool withThemeLibrary() const override { return false; }
};

TEST_F(ThemeCoordinatorWithoutLibrary, AnEngineWithoutThemesGivesNoNamesAndWritesNoTheme)
{
    open();
    EXPECT_EQ(coordinator->themeLibraryModel(), nullptr);
    EXPECT_EQ(coordinator->themeId(), standardTheme());
    EXPECT_TRUE(skins()->skinName(1).isEmpty());
    EXPECT_EQ(skinTextOf(calm).toString(), QStringLiteral("Default ()"));
    coordinator->setThemeId(contextTestTheme());
    const int before = projectStack().count();
    coordinator->commitTheme();
    EXPECT_EQ(undoTexts().mid(before), QStringList{QStringLiteral("Assign skins to tags")});
    EXPECT_EQ(station(first)->getTheme(), TouchStation::ThemeKey(standardTheme(), 1));
}

} // namespace
