// The pages of "Configure Device Interface" inside the open dialog: the theme page's Next without
// a theme, the skin page's states and link button, the tag set page's disabled rows, the fixture
// page step's property widget and its undo while current, the settings page by model class and
// display mode, the Welcome zones, the events a new device announces and the database after
// Finish, read back by the dialog opened again; a fault of the database while the pages are
// written and a freed station number taken again by a new device.
#include "touch_station_project.h"

#include "helpers/touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/touch_station/configure_fixture_pages_page.h"
#include "helpers/touch_station/configure_touch_station_helper.h"
#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/fixture_page_property_widget.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/project_page_templates_model.h"
#include "helpers/touch_station/rename_project_pages_page.h"
#include "helpers/touch_station/select_project_pages_page.h"
#include "helpers/touch_station/select_tagset_page.h"
#include "helpers/touch_station/set_skin_main_page.h"
#include "helpers/touch_station/station_settings_page.h"
#include "helpers/touch_station/tag_settings_page.h"
#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"
#include "helpers/touch_station/touch_station_access_code_widget.h"
#include "helpers/touch_station/welcome_options_page.h"
#include "helpers/touch_station/welcome_zone_edit_widget.h"

#include "property_models/touch_station_property_model.h"

#include "widgets/card_button.h"
#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_segmented_control.h"

#include "commands/object_created_event.h"

#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"

#include "operations/station_creation_parameters.h"
#include "operations/station_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "touch/appengine/touch_engine_services.h"
#include "touch/base/theme_description.h"
#include "touch/base/theme_library.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace TouchStationTest;
using Helper = ConfigureTouchStationHelper;

class TouchStationHelperPages : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        lobby = addSpace(none, 1, QStringLiteral("Lobby"));
        if (withTagSets()) {
            moods = addTagSet(1, QStringLiteral("Moods"));
            calm = addTag(moods, 1, QStringLiteral("Calm"));
            seasons = addTagSet(2, QStringLiteral("Seasons"), false);
            addTag(seasons, 1, QStringLiteral("Winter"));
        }
        const StationModel panel = *engine->stationLibrary().entryAt(0);
        const StationModel app = *engine->stationLibrary().entryAt(2);
        first = addStation(lobby, [&](TouchStation& s) { s.setModel(panel); });
        second = addStation(lobby, [&](TouchStation& s) { s.setModel(panel); });
        phone = addStation(lobby, [&](TouchStation& s) { s.setModel(app); });
        activateWithThemes();
        for (const std::uint32_t id : {first, second, phone})
            changeStation(id, [](TouchStation& s) {
                s.setTheme({standardTheme(), 1});
                s.setDefaultSkin(0);
                s.setSkinTagSetId(Archive::INVALID_OBJECT);
            });
    }
    virtual bool withTagSets() const { return true; }

    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        TouchStationProject::TearDown();
    }

    void openFor(std::initializer_list<std::uint32_t> ids)
    {
        helper = Helper::createForStations(stationSet(ids), *engine, nullptr);
        helper->open();
        ASSERT_TRUE(helper->isVisible());
    }
    template <class Page> Page* page(HelperPageId id) const
    {
        return static_cast<Page*>(helper->page(id));
    }
    HelperPageId currentId() const { return helper->pageId(helper->getCurrentPage()).value_or(-1); }

    std::uint32_t lobby = none;
    std::uint32_t moods = none;
    std::uint32_t calm = none;
    std::uint32_t seasons = none;
    std::uint32_t first = none;
    std::uint32_t second = none;
    std::uint32_t phone = none;
    std::unique_ptr<Helper> helper;
};

class TouchStationHelperPagesWithoutTagSets : public TouchStationHelperPages
{
protected:
    bool withTagSets() const override { return false; }
};

TEST_F(TouchStationHelperPages, NextOnTheThemePageWithoutAThemeKeepsItAndTheLinkWaitsForATheme)
{
    changeStation(second, [](TouchStation& s) { s.setTheme({contextTestTheme(), 1}); });
    openFor({first, second});
    ASSERT_TRUE(helper->goToPage(helper->page(Helper::SelectThemePageId)));
    EXPECT_TRUE(helper->themeCoordinator()->themeId().isNull());
    helper->nextButton()->click();
    EXPECT_EQ(currentId(), Helper::SetSkinMainPageId);
    EXPECT_TRUE(helper->themeCoordinator()->themeId().isNull());
    auto* skin = page<SetSkinMainPage>(Helper::SetSkinMainPageId);
    EXPECT_FALSE(skin->linkButton()->isHidden());
    EXPECT_FALSE(skin->linkButton()->isEnabled());
    helper->themeCoordinator()->setThemeId(standardTheme());
    EXPECT_TRUE(skin->linkButton()->isEnabled());
}

TEST_F(TouchStationHelperPagesWithoutTagSets, NoTagSetsHideTheLinkButton)
{
    openFor({first});
    EXPECT_TRUE(page<SetSkinMainPage>(Helper::SetSkinMainPageId)->linkButton()->isHidden());
}

TEST_F(TouchStationHelperPages, DifferentSkinTagSetsShowMultipleAndTheLinkAsksForOneSkin)
{
    changeStation(first, [this](TouchStation& s) { s.setSkinTagSetId(moods); });
    openFor({first, second});
    auto* skin = page<SetSkinMainPage>(Helper::SetSkinMainPageId);
    EXPECT_EQ(skin->state(), SetSkinMainPage::MultipleTagSets);
    EXPECT_EQ(skin->stack()->currentIndex(), 2);
    ASSERT_TRUE(helper->goToPage(skin));
    QSignalSpy asked(skin, &SetSkinMainPage::stateChangeRequested);
    QTest::mouseClick(skin->linkButton(), Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.front().front().value<SetSkinMainPage::PageState>(),
              SetSkinMainPage::SingleSkin);
    // The helper unlinks the skins, and the page follows.
    EXPECT_EQ(helper->themeCoordinator()->skinTagSet(), Archive::INVALID_OBJECT);
    EXPECT_EQ(skin->state(), SetSkinMainPage::SingleSkin);
    EXPECT_EQ(currentId(), Helper::SetSkinMainPageId);

    // Linking asks which tag set; a disabled one does nothing, an enabled one goes on to the
    // default skin.
    QTest::mouseClick(skin->linkButton(), Qt::LeftButton);
    ASSERT_EQ(currentId(), Helper::SelectTagsetPageId);
    auto* tagSets = page<SelectTagsetPage>(Helper::SelectTagsetPageId);
    QSignalSpy pressed(tagSets, &SelectTagsetPage::tagSetPressed);
    TaggedSkinsModel* model = helper->themeCoordinator()->taggedSkins();
    const QModelIndex disabled = model->indexOfTagSet(seasons);
    ASSERT_TRUE(disabled.isValid());
    EXPECT_FALSE(disabled.flags() & Qt::ItemIsEnabled);
    QListView* view = tagSets->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(disabled).center());
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(currentId(), Helper::SelectTagsetPageId);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(model->indexOfTagSet(moods)).center());
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(helper->themeCoordinator()->skinTagSet(), moods);
    EXPECT_EQ(currentId(), Helper::SetDefaultSkinPageId);
    EXPECT_EQ(skin->state(), SetSkinMainPage::LinkedSkins);
}

TEST_F(TouchStationHelperPages, FixturePagesShowThePropertiesOfASelectionAndUndoWhileCurrent)
{
    openFor({first});
    auto* pages = page<ConfigureFixturePagesPage>(Helper::ConfigureFixturePagesPageId);
    ASSERT_EQ(currentId(), Helper::ConfigureFixturePagesPageId);
    EXPECT_TRUE(pages->propertyWidget()->isHidden());
    const Touch::FixturePageKey space(Touch::FixturePageKey::SpaceOwner, lobby);
    emit pages->fixturePageSelector()->selectionChanged({space});
    EXPECT_FALSE(pages->propertyWidget()->isHidden());
    pages->propertyModel()->commitPageTemplateActiveForSelection(
        Touch::PageTemplateType::IntensityMaster, true);
    ASSERT_EQ(pages->pageUndoStack().count(), 1);
    // The application's undo acts on the page's own stack while the page is current.
    engineUndoManager(*engine)->undoAction()->trigger();
    EXPECT_EQ(pages->pageUndoStack().index(), 0);
    emit pages->fixturePageSelector()->selectionChanged({});
    EXPECT_TRUE(pages->propertyWidget()->isHidden());

    // Leaving with Cancel keeps the stored page set.
    const std::vector<PageSet> stored = helper->pageCoordinator()->pageSets();
    pages->propertyModel()->setSelectedKeys({space});
    pages->propertyModel()->commitPageTemplateActiveForSelection(
        Touch::PageTemplateType::IntensityMaster, true);
    helper->cancelButton()->click();
    EXPECT_FALSE(helper->isVisible());
    ASSERT_EQ(helper->pageCoordinator()->pageSets().size(), stored.size());
    EXPECT_TRUE(helper->pageCoordinator()->pageSets() == stored);
    EXPECT_TRUE(undoTexts().isEmpty());
}

// At the width the page has in the dialog on a 1280x800 screen, the editor beside the tree of
// spaces and groups takes no more than its share: the tree keeps its width when the editor
// appears, wide enough for the names and the enabled pages it lists.
TEST_F(TouchStationHelperPages, TheFixturePageEditorLeavesTheTreeItsShare)
{
    openFor({first});
    auto* pages = page<ConfigureFixturePagesPage>(Helper::ConfigureFixturePagesPageId);
    ASSERT_EQ(currentId(), Helper::ConfigureFixturePagesPageId);
    QWidget* tree = pages->fixturePageSelector();
    const auto layOut = [&] {
        QCoreApplication::processEvents();
        pages->resize(540, 520);
        pages->layout()->activate();
    };
    layOut();
    const int before = tree->width();
    emit pages->fixturePageSelector()->selectionChanged(
        {Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, lobby)});
    ASSERT_FALSE(pages->propertyWidget()->isHidden());
    layOut();
    const int shared = tree->width() + pages->propertyWidget()->width();
    EXPECT_EQ(tree->width(), before);
    EXPECT_GE(tree->width() * 100, shared * 45)
        << tree->width() << " of " << shared << " beside the editor";
}

TEST_F(TouchStationHelperPages, SettingsFollowTheModelClassAndTheDisplayMode)
{
    struct Case
    {
        std::vector<std::uint32_t> stations;
        bool sections;
        bool textAndTime;
    };
    const std::vector<Case> cases{
        {{first, second}, true, true}, {{phone}, false, false}, {{first, phone}, false, false}};
    for (const Case& c : cases) {
        bitvector set = stationSet({});
        for (const std::uint32_t id : c.stations)
            set.set(id);
        helper = Helper::createForStations(set, *engine, nullptr);
        helper->open();
        ASSERT_TRUE(helper->isVisible());
        helper->showPage(Helper::StationSettingsPageId);
        auto* settings = page<StationSettingsPage>(Helper::StationSettingsPageId);
        EXPECT_EQ(!settings->accessCodeSection()->isHidden(), c.sections) << c.stations.size();
        EXPECT_EQ(!settings->shortcutSection()->isHidden(), c.sections);
        helper->goBackToPage(Helper::SelectProjectPagesPageId);
        helper->showPage(Helper::WelcomeOptionsPageId);
        auto* welcome = page<WelcomeOptionsPage>(Helper::WelcomeOptionsPageId);
        for (WelcomeZoneEditWidget* zone : {welcome->zoneAEditor(), welcome->zoneBEditor()})
            EXPECT_EQ(zone->modeBox()->findData(int(Touch::WelcomePageZoneMode::TextAndTime),
                                                Qt::UserRole) >= 0,
                      c.textAndTime);
        helper->reject();
        helper.reset();
    }
}

TEST_F(TouchStationHelperPages, DisagreeingDisplayModesShowPopover)
{
    changeStation(first, [](TouchStation& s) {
        s.setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated);
    });
    changeStation(
        second, [](TouchStation& s) { s.setTagSetDisplayMode(Touch::TagSetDisplayMode::Popover); });
    openFor({first, second});
    EXPECT_EQ(page<TagSettingsPage>(Helper::TagSettingsPageId)->modeSelector()->currentIndex(), 0);
    // Closed first: edits while the dialog is open belong to its undo scope.
    helper->reject();
    changeStation(second, [](TouchStation& s) {
        s.setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated);
    });
    openFor({first, second});
    auto* tags = page<TagSettingsPage>(Helper::TagSettingsPageId);
    EXPECT_EQ(tags->modeSelector()->currentIndex(), 1);
    tags->modeSelector()->setCurrentIndex(0);
    EXPECT_EQ(helper->propertyModel()->value(TouchStationPropertyModel::TagSetDisplayMode).toInt(),
              0);
}

TEST_F(TouchStationHelperPages, TheSameZoneSettingsAgainDoNotReachTheCoordinator)
{
    openFor({first});
    auto* welcome = page<WelcomeOptionsPage>(Helper::WelcomeOptionsPageId);
    QSignalSpy changes(helper->pageCoordinator(), &PageModelCoordinator::welcomePageOptionsChanged);
    emit welcome->zoneAEditor()->zoneSettingsChanged();
    EXPECT_EQ(changes.count(), 0);
    welcome->zoneBEditor()->setZoneSettings(
        Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::ScenesPanel, lobby));
    emit welcome->zoneBEditor()->zoneSettingsChanged();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(helper->pageCoordinator()->currentPageSet.welcomePageSettings.zoneB ==
                welcome->zoneBEditor()->zoneSettings());
    emit welcome->zoneBEditor()->zoneSettingsChanged();
    EXPECT_EQ(changes.count(), 1);
}

// Records the created-object events in the order they arrive.
class CreatedEvents : public QObject
{
public:
    std::vector<int> arrays;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::eventType())
            arrays.push_back(static_cast<ObjectCreatedEvent*>(event)->arrayId());
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(TouchStationHelperPages, ANewDeviceTakesTheLowestNumberAndAnnouncesStationThenDevice)
{
    PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    CreatedEvents events;
    qApp->installEventFilter(&events);
    helper = Helper::createForNewDevice(*engine->stationLibrary().entryAt(0),
                                        SpaceLocation(lobby, QPointF(7, 8)), *engine, nullptr);
    helper->open();
    ASSERT_TRUE(helper->isVisible());
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&events);
    EXPECT_EQ(events.arrays, (std::vector<int>{50, 20}));
    const auto created = std::uint32_t(helper->stations().find_first());
    EXPECT_EQ(station(created)->userObjectId().number(), 1u);
    // The library's default theme is its lowest uuid: here the test theme.
    EXPECT_EQ(station(created)->getTheme().first, contextTestTheme());
    // Its first skin, 0 "Plain".
    EXPECT_EQ(station(created)->getDefaultSkin(), 0);
    helper->reject();
    EXPECT_FALSE(station(created));
    PendaxOperations::setStationModelCodeFunction({});
}

TEST_F(TouchStationHelperPages, FinishWritesThemeSkinsPagesNamesAndCode)
{
    openFor({first, second});
    ThemeModelCoordinator* themes = helper->themeCoordinator();
    themes->setThemeId(contextTestTheme());
    themes->setDefaultSkin(0);
    themes->setSkinTagSet(moods);
    themes->taggedSkins()->setTagSkin(calm, 0);
    helper->showPage(Helper::SelectProjectPagesPageId);
    helper->showPage(Helper::StationSettingsPageId);
    helper->finishButton()->click();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(undoTexts(), QStringList{QStringLiteral("Configure Device Interface")});
    for (const std::uint32_t id : {first, second}) {
        EXPECT_EQ(station(id)->getTheme().first, contextTestTheme());
        EXPECT_EQ(station(id)->getSkinTagSetId(), moods);
    }
    projectStack().undo();
    for (const std::uint32_t id : {first, second}) {
        EXPECT_EQ(station(id)->getTheme().first, standardTheme());
        EXPECT_EQ(station(id)->getSkinTagSetId(), Archive::INVALID_OBJECT);
    }
    projectStack().redo();
    for (const std::uint32_t id : {first, second})
        EXPECT_EQ(station(id)->getTheme().first, contextTestTheme());
}

// The fixture page, project page name, hidden tag set and access code that the read-back tests
// change, beside the theme and the skins.
struct CommittedValues
{
    PageSet::FixturePages fixturePages;
    QString tagsPageName;
};

QModelIndex tagSetRow(const CheckableTagSetProxyModel& sets, std::uint32_t tagSetId)
{
    for (int row = 0; row < sets.rowCount(); ++row)
        if (sets.index(row, 0).data(Qt::UserRole).toUInt() == tagSetId)
            return sets.index(row, 0);
    return {};
}

TEST_F(TouchStationHelperPages, FinishWritesEverySettingAndTheDialogOpenedAgainShowsIt)
{
    openFor({first, second});
    ThemeModelCoordinator* themes = helper->themeCoordinator();
    themes->setThemeId(contextTestTheme());
    themes->setDefaultSkin(0);
    themes->setSkinTagSet(moods);
    themes->taggedSkins()->setTagSkin(calm, 0);
    PageModelCoordinator* pages = helper->pageCoordinator();
    const Touch::FixturePageKey lobbyKey(Touch::FixturePageKey::SpaceOwner, lobby);
    pages->activeTemplates()->setPageTemplateActive(lobbyKey, Touch::PageTemplateType::SceneRecall,
                                                    true);
    pages->storeCurrentPageSet();
    ProjectPageTemplatesModel* names = pages->projectPageTemplates();
    ASSERT_TRUE(names->setData(names->indexOfPageType(Touch::PageTemplateType::Tags),
                               QStringLiteral("Moods"), Qt::DisplayRole));
    const QModelIndex moodsRow = tagSetRow(*pages->checkableTagSets(), moods);
    ASSERT_TRUE(moodsRow.isValid());
    ASSERT_TRUE(pages->checkableTagSets()->setData(moodsRow, Qt::Unchecked, Qt::CheckStateRole));
    helper->propertyModel()->setValue(TouchStationPropertyModel::AccessCode,
                                      QStringLiteral("0042"));
    helper->propertyModel()->setValue(TouchStationPropertyModel::AccessCodeRequired, true);
    helper->showPage(Helper::SelectProjectPagesPageId);
    helper->showPage(Helper::StationSettingsPageId);
    helper->finishButton()->click();
    ASSERT_FALSE(helper->isVisible());
    EXPECT_TRUE(archiveErrors.isEmpty()) << archiveErrors.join(',').toStdString();
    EXPECT_TRUE(generalErrors.isEmpty()) << generalErrors.join(',').toStdString();
    ASSERT_EQ(undoTexts(), QStringList{QStringLiteral("Configure Device Interface")});

    const Touch::ThemeDescription* theme = engineThemeLibrary(*engine)->find(contextTestTheme());
    ASSERT_NE(theme, nullptr);
    const PageSet::FixturePages expectedPages{
        {lobbyKey, {PageTemplateEntry(Touch::PageTemplateType::SceneRecall, {})}}};
    const auto expectWritten = [&] {
        for (const std::uint32_t id : {first, second}) {
            const auto written = station(id);
            ASSERT_TRUE(written);
            EXPECT_EQ(written->getTheme().first, contextTestTheme()) << id;
            EXPECT_EQ(written->getTheme().second, unsigned(theme->revision)) << id;
            EXPECT_EQ(written->getDefaultSkin(), 0) << id;
            EXPECT_EQ(written->getSkinTagSetId(), moods) << id;
            EXPECT_EQ(written->taggedSkins(), (TouchStation::TaggedSkins{{calm, 0}})) << id;
            ASSERT_FALSE(written->pageSets().empty()) << id;
            EXPECT_TRUE(written->pageSets().front().fixturePages == expectedPages) << id;
            EXPECT_EQ(written->getPageNames(),
                      (TouchStation::PageNames{{200, QStringLiteral("Moods")}}))
                << id;
            EXPECT_TRUE(written->visibleTagSets().size() > moods &&
                        written->visibleTagSets().test(moods))
                << id;
            EXPECT_EQ(written->getAccessCode(), QStringLiteral("0042")) << id;
            EXPECT_TRUE(written->getAccessCodeRequired()) << id;
        }
    };
    expectWritten();

    // Opened again for the same stations, every page starts from what was written.
    helper.reset();
    openFor({first, second});
    themes = helper->themeCoordinator();
    EXPECT_EQ(themes->themeId(), contextTestTheme());
    EXPECT_EQ(themes->defaultSkin(), 0);
    EXPECT_TRUE(themes->hasSkinTagSet());
    EXPECT_EQ(themes->skinTagSet(), moods);
    EXPECT_EQ(themes->taggedSkins()->tagSkins(),
              (std::map<std::uint32_t, Touch::SkinId>{{calm, 0}}));
    pages = helper->pageCoordinator();
    EXPECT_TRUE(pages->currentPageSet.fixturePages == expectedPages);
    EXPECT_EQ(pages->projectPageTemplates()->pageName(Touch::PageTemplateType::Tags),
              QStringLiteral("Moods"));
    EXPECT_EQ(tagSetRow(*pages->checkableTagSets(), moods).data(Qt::CheckStateRole).toInt(),
              int(Qt::Unchecked));
    EXPECT_EQ(helper->propertyModel()->value(TouchStationPropertyModel::AccessCode).toString(),
              QStringLiteral("0042"));
    EXPECT_TRUE(
        helper->propertyModel()->value(TouchStationPropertyModel::AccessCodeRequired).toBool());
    helper->reject();
    helper.reset();

    // Undo puts every station back; redo writes it all again.
    projectStack().undo();
    for (const std::uint32_t id : {first, second}) {
        EXPECT_EQ(station(id)->getTheme().first, standardTheme());
        EXPECT_TRUE(station(id)->getPageNames().empty());
        EXPECT_FALSE(station(id)->hasAccessCode());
    }
    projectStack().redo();
    expectWritten();
}

// The project's resource table cannot be taken for editing: the page write, which edits it
// first, fails with the database's fault.
class UneditableResources : public PendaxProjectResourceManager
{
public:
    UneditableResources* clone() const override
    {
        throw Archive::archive_exception(Archive::ErrorCode::CommitFailure, fixedId,
                                         getArrayIdForType<PendaxProjectResourceManager>());
    }
};

TEST_F(TouchStationHelperPages, AFaultWhileThePagesAreWrittenIsReportedAndTheDialogStillCloses)
{
    const std::vector<PageSet> storedPages = station(first)->pageSets();
    const auto resources = Archive::findCurrentObject<PendaxProjectResourceManager>(
        PendaxProjectResourceManager::fixedId);
    ASSERT_TRUE(resources);
    const auto replaceResources = [&](Archive::ObjectPtr<PendaxProjectResourceManager> next) {
        edit([&] {
            const auto current = Archive::findCurrentObject<PendaxProjectResourceManager>(
                PendaxProjectResourceManager::fixedId);
            Archive::replaceObject(getArrayIdForType<PendaxProjectResourceManager>(),
                                   PendaxProjectResourceManager::fixedId, current.sequence(), next);
        });
    };
    replaceResources(Archive::ObjectPtr<UneditableResources>::create());

    openFor({first, second});
    helper->themeCoordinator()->setThemeId(contextTestTheme());
    PageModelCoordinator* pages = helper->pageCoordinator();
    pages->activeTemplates()->setPageTemplateActive(
        Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, lobby),
        Touch::PageTemplateType::ColourOverride, true);
    pages->storeCurrentPageSet();
    ProjectPageTemplatesModel* names = pages->projectPageTemplates();
    ASSERT_TRUE(names->setData(names->indexOfPageType(Touch::PageTemplateType::Tags),
                               QStringLiteral("Moods"), Qt::DisplayRole));
    helper->showPage(Helper::SelectProjectPagesPageId);
    helper->showPage(Helper::StationSettingsPageId);
    helper->finishButton()->click();

    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(archiveErrors, QStringList{QStringLiteral("Error updating pages")});
    EXPECT_TRUE(generalErrors.isEmpty());
    // No station holds a part of the page write; the theme, written on its own, is one step.
    for (const std::uint32_t id : {first, second}) {
        EXPECT_TRUE(station(id)->pageSets() == storedPages) << id;
        EXPECT_TRUE(station(id)->getPageNames().empty()) << id;
        EXPECT_EQ(station(id)->getTheme().first, contextTestTheme()) << id;
    }
    EXPECT_EQ(undoTexts(), QStringList{QStringLiteral("Configure Device Interface")});
    projectStack().undo();
    for (const std::uint32_t id : {first, second})
        EXPECT_EQ(station(id)->getTheme().first, standardTheme()) << id;
    replaceResources(Archive::ObjectPtr<PendaxProjectResourceManager>::create());
}

TEST_F(TouchStationHelperPages, ANewDeviceTakesTheNumberADeletedStationFreed)
{
    PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    // Stations 1 to 3 made and the second removed as the station operations do, claiming and
    // releasing their numbers.
    std::vector<std::uint32_t> numbered;
    for (const std::uint32_t number : {1u, 2u, 3u})
        edit([&] {
            StationCreationParameters parameters;
            parameters.model = *engine->stationLibrary().entryAt(0);
            parameters.number = number;
            parameters.location = SpaceLocation(lobby, QPointF(number, 1));
            parameters.pages.push_back(PageSet());
            numbered.push_back(PendaxOperations::createStation(parameters));
        });
    ASSERT_EQ(station(numbered[1])->userObjectId().number(), 2u);
    edit([&] { PendaxOperations::removeStation(numbered[1]); });
    helper = Helper::createForNewDevice(*engine->stationLibrary().entryAt(0),
                                        SpaceLocation(lobby, QPointF(7, 8)), *engine, nullptr);
    helper->open();
    ASSERT_TRUE(helper->isVisible())
        << archiveErrors.join(',').toStdString() << generalErrors.join(',').toStdString();
    const auto created = std::uint32_t(helper->stations().find_first());
    ASSERT_TRUE(station(created));
    EXPECT_EQ(station(created)->userObjectId().number(), 2u);
    helper->reject();
    EXPECT_FALSE(station(created));
    PendaxOperations::setStationModelCodeFunction({});
}

// The keys of the application's undo act on the fixture page's own stack while it is current.
TEST_F(TouchStationHelperPages, CtrlZOnTheFixturePagesUndoesTheLastSwitch)
{
    openFor({first});
    auto* pages = page<ConfigureFixturePagesPage>(Helper::ConfigureFixturePagesPageId);
    ASSERT_EQ(currentId(), Helper::ConfigureFixturePagesPageId);
    const Touch::FixturePageKey space(Touch::FixturePageKey::SpaceOwner, lobby);
    pages->propertyModel()->setSelectedKeys({space});
    pages->propertyModel()->commitPageTemplateActiveForSelection(
        Touch::PageTemplateType::IntensityMaster, true);
    ASSERT_EQ(pages->pageUndoStack().index(), 1);
    const auto shows = [&] {
        const PageSet::FixturePages& active =
            helper->pageCoordinator()->activeTemplates()->pageTemplates();
        const auto found = active.find(space);
        return found != active.end() &&
               PageSet::holdsType(found->second, Touch::PageTemplateType::IntensityMaster);
    };
    EXPECT_TRUE(shows());
    QApplication::setActiveWindow(helper.get());
    QTest::keyClick(helper.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pages->pageUndoStack().index(), 0);
    EXPECT_FALSE(shows());
    EXPECT_TRUE(undoTexts().isEmpty());
}

// Committed names stay through Back to the earlier pages and Next again.
TEST_F(TouchStationHelperPages, RenamedPagesStayThroughBackAndNext)
{
    openFor({first});
    helper->nextButton()->click();
    ASSERT_EQ(currentId(), Helper::SelectProjectPagesPageId);
    QTest::mouseClick(
        page<SelectProjectPagesPage>(Helper::SelectProjectPagesPageId)->renameButton(),
        Qt::LeftButton);
    ASSERT_EQ(currentId(), Helper::RenameProjectPagesPageId);
    auto* rename = page<RenameProjectPagesPage>(Helper::RenameProjectPagesPageId);
    rename->nameEditor(Touch::PageTemplateType::Tags)->setText(QStringLiteral("Moods"));
    helper->finishButton()->click();
    ASSERT_EQ(currentId(), Helper::SelectProjectPagesPageId);
    // Opened on the pages, the skin page was passed, never entered: Back goes to the theme.
    std::vector<HelperPageId> seen;
    for (QPushButton* button : {helper->backButton(), helper->backButton(), helper->nextButton(),
                                helper->nextButton(), helper->nextButton()}) {
        button->click();
        seen.push_back(currentId());
    }
    EXPECT_EQ(seen, (std::vector<HelperPageId>{Helper::ConfigureFixturePagesPageId,
                                               Helper::SelectThemePageId, Helper::SetSkinMainPageId,
                                               Helper::ConfigureFixturePagesPageId,
                                               Helper::SelectProjectPagesPageId}));
    EXPECT_EQ(
        helper->pageCoordinator()->projectPageTemplates()->pageName(Touch::PageTemplateType::Tags),
        QStringLiteral("Moods"));
    helper->showPage(Helper::RenameProjectPagesPageId);
    EXPECT_EQ(rename->nameEditor(Touch::PageTemplateType::Tags)->text(), QStringLiteral("Moods"));
}

// A required code that is no code of 4 to 8 digits keeps Finish from closing the dialog; the
// editor refuses a ninth digit.
TEST_F(TouchStationHelperPages, AnInvalidAccessCodeBlocksFinish)
{
    openFor({first, second});
    helper->showPage(Helper::SelectProjectPagesPageId);
    helper->showPage(Helper::StationSettingsPageId);
    auto* settings = page<StationSettingsPage>(Helper::StationSettingsPageId);
    TouchStationAccessCodeWidget* code = settings->accessCodeWidget();
    if (!code->requiredSwitch()->isChecked())
        QTest::mouseClick(code->requiredSwitch(), Qt::LeftButton);
    QLineEdit* editor = code->codeEditor()->widget();
    QApplication::setActiveWindow(helper.get());
    editor->setFocus();
    for (const QString& text : {QStringLiteral("12a4"), QStringLiteral("123")}) {
        editor->clear();
        QTest::keyClicks(editor, text);
        EXPECT_FALSE(settings->isValid()) << text.toStdString();
        EXPECT_FALSE(helper->finishButton()->isEnabled()) << text.toStdString();
        helper->finishButton()->click();
        EXPECT_TRUE(helper->isVisible()) << text.toStdString();
    }
    EXPECT_TRUE(undoTexts().isEmpty());
    // The editor takes no ninth digit.
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("123456789"));
    EXPECT_EQ(editor->text(), QStringLiteral("12345678"));
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("0042"));
    EXPECT_TRUE(settings->isValid());
    EXPECT_TRUE(helper->finishButton()->isEnabled());
}

// The Spaces page is never offered, yet a station that shows it keeps it when other project pages
// are switched.
TEST_F(TouchStationHelperPages, TheUnlistedSpacesPageStaysWhenOtherPagesAreSwitched)
{
    changeStation(first, [](TouchStation& s) {
        PageSet pages;
        pages.projectPages = {PageTemplateEntry(Touch::PageTemplateType::Welcome, {}),
                              PageTemplateEntry(Touch::PageTemplateType::Spaces, {})};
        s.setPageSets({pages});
    });
    openFor({first});
    helper->nextButton()->click();
    ASSERT_EQ(currentId(), Helper::SelectProjectPagesPageId);
    QAbstractItemModel* listed =
        page<SelectProjectPagesPage>(Helper::SelectProjectPagesPageId)->pageList()->model();
    ASSERT_GT(listed->rowCount(), 0);
    for (int row = 0; row < listed->rowCount(); ++row)
        EXPECT_NE(listed->index(row, 0).data(Qt::UserRole + 1).value<Touch::PageTemplateType>(),
                  Touch::PageTemplateType::Spaces)
            << row;
    ProjectPageTemplatesModel* pages = helper->pageCoordinator()->projectPageTemplates();
    ASSERT_TRUE(pages->isPageChecked(Touch::PageTemplateType::Spaces));
    ASSERT_TRUE(pages->setData(pages->indexOfPageType(Touch::PageTemplateType::Tags), Qt::Checked,
                               Qt::CheckStateRole));
    helper->nextButton()->click();
    ASSERT_EQ(currentId(), Helper::StationSettingsPageId);
    helper->finishButton()->click();
    ASSERT_FALSE(helper->isVisible());
    std::vector<Touch::PageTemplateType> shown;
    for (const PageTemplateEntry& entry : station(first)->pageSets().front().projectPages)
        shown.push_back(entry.type);
    EXPECT_EQ(shown, (std::vector<Touch::PageTemplateType>{Touch::PageTemplateType::Tags,
                                                           Touch::PageTemplateType::Spaces,
                                                           Touch::PageTemplateType::Welcome}));
}

} // namespace
