// The "Configure Device Interface" dialog over an activated project with the shipped and the
// test theme: where it opens, its checkpoints, page masks and detours, the device it creates
// for a placed model and removes on Cancel, the detour pages' Commit and Cancel, the skin
// detours, Finish as one undo step, the guard against stations in different spaces and the keys
// it keeps from the application's shortcuts.
#include "touch_station_project.h"

#include "helpers/touch_station/available_skins_widget.h"
#include "helpers/touch_station/configure_touch_station_helper.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/preview_station_widget.h"
#include "helpers/touch_station/project_page_templates_model.h"
#include "helpers/touch_station/rename_project_pages_page.h"
#include "helpers/touch_station/select_theme_page.h"
#include "helpers/touch_station/set_skin_main_page.h"
#include "helpers/touch_station/station_settings_page.h"
#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"
#include "helpers/touch_station/touch_station_access_code_widget.h"

#include "property_models/touch_station_property_model.h"

#include "touch/appengine/theme_library_model.h"

#include "widgets/util/helper/helper_checkpoints.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "widgets/password_widget.h"
#include "widgets/switch_control.h"

#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "model/remote_device.h"

#include "operations/station_operations.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace TouchStationTest;
using Helper = ConfigureTouchStationHelper;

class ConfigureTouchStationHelperTest : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        lobby = addSpace(none, 1, QStringLiteral("Lobby"));
        hall = addSpace(none, 2, QStringLiteral("Hall"));
        moods = addTagSet(1, QStringLiteral("Moods"));
        calm = addTag(moods, 1, QStringLiteral("Calm"));
        first = addStation(lobby);
        second = addStation(lobby);
        other = addStation(hall);
        activateWithThemes();
        for (const std::uint32_t id : {first, second, other})
            changeStation(id, [](TouchStation& s) {
                s.setTheme({standardTheme(), 1});
                s.setDefaultSkin(0);
                s.setSkinTagSetId(Archive::INVALID_OBJECT);
            });
    }

    void TearDown() override
    {
        helper.reset();
        TouchStationProject::TearDown();
    }

    // Opens the dialog without a modal loop; the undo scope and the start run as in exec.
    void openFor(std::initializer_list<std::uint32_t> ids)
    {
        helper = Helper::createForStations(stationSet(ids), *engine, nullptr);
        helper->open();
    }

    HelperPageId currentId() const { return helper->pageId(helper->getCurrentPage()).value_or(-1); }

    std::size_t stationCount() const
    {
        return Archive::objectCount(getArrayIdForType<TouchStation>());
    }
    std::size_t deviceCount() const
    {
        return Archive::objectCount(getArrayIdForType<RemoteDevice>());
    }
    const bitvector& selectedStations() const
    {
        return engineSelectionManager(*engine)->selection(50);
    }

    std::uint32_t lobby = none;
    std::uint32_t hall = none;
    std::uint32_t moods = none;
    std::uint32_t calm = none;
    std::uint32_t first = none;
    std::uint32_t second = none;
    std::uint32_t other = none;
    std::unique_ptr<Helper> helper;
};

TEST_F(ConfigureTouchStationHelperTest, ExistingStationsOpenOnPagesWithTheCheckpointsAndMasks)
{
    openFor({first, second});
    ASSERT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->title(), QStringLiteral("Configure Device Interface"));
    EXPECT_EQ(currentId(), Helper::ConfigureFixturePagesPageId);
    EXPECT_EQ(helper->undoManager()->text(), QStringLiteral("Configure Device Interface"));

    const HelperCheckpoints* checkpoints = helper->checkpoints();
    ASSERT_EQ(checkpoints->count(), 5);
    const std::vector<std::tuple<HelperPageId, QString, QString>> expected{
        {0, "Theme", "Select page layout"},
        {1, "Skin", "Select appearance"},
        {2, "Pages", "Enable fixture pages and controls"},
        {3, "Project", "Enable additional pages"},
        {7, "Settings", "Configure interface"}};
    for (int index = 0; index < 5; ++index) {
        const auto& [id, title, description] = expected[std::size_t(index)];
        EXPECT_EQ(checkpoints->pageAt(index), helper->page(id));
        EXPECT_EQ(checkpoints->checkpoints()[std::size_t(index)].title(), title);
        EXPECT_EQ(checkpoints->checkpoints()[std::size_t(index)].description(), description);
    }

    const std::vector<std::tuple<HelperPageId, int, bool>> pages{
        {0, 10, false}, {1, 11, false}, {2, 11, false}, {3, 11, false},
        {4, 12, true},  {5, 12, true},  {6, 12, true},  {7, 13, false},
        {8, 9, true},   {9, 13, true},  {10, 13, true}};
    for (const auto& [id, mask, detour] : pages) {
        HelperPage* page = helper->page(id);
        ASSERT_NE(page, nullptr) << id;
        EXPECT_EQ(int(page->buttonMask()), mask) << id;
        EXPECT_EQ(bool(page->pageFlags & HelperPageFlag::LockCheckpoints), detour) << id;
    }
}

TEST_F(ConfigureTouchStationHelperTest, StationsInDifferentSpacesShowNothing)
{
    openFor({first, other});
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), 0);
    EXPECT_EQ(generalErrors,
              QStringList{QStringLiteral("The selected devices are in different spaces.")});
    EXPECT_TRUE(undoTexts().isEmpty());
}

// Without the station catalogue the model is unknown and no station can be made: the error is
// reported, nothing remains and nothing is shown.
TEST_F(ConfigureTouchStationHelperTest, ANewDeviceThatCannotBeCreatedOpensNothing)
{
    const std::size_t stations = stationCount();
    const std::size_t devices = deviceCount();
    helper = Helper::createForNewDevice(*engine->stationLibrary().entryAt(0),
                                        SpaceLocation(lobby, QPointF(20, 30)), *engine, nullptr);
    helper->open();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(generalErrors, QStringList{QStringLiteral("Error creating new device")});
    EXPECT_EQ(stationCount(), stations);
    EXPECT_EQ(deviceCount(), devices);
    EXPECT_FALSE(selectedStations().any());
}

TEST_F(ConfigureTouchStationHelperTest, ANewDeviceIsCreatedSelectedAndRemovedByCancel)
{
    PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    const std::size_t stations = stationCount();
    const std::size_t devices = deviceCount();
    const StationModel* model = engine->stationLibrary().entryAt(0);
    ASSERT_NE(model, nullptr);
    helper =
        Helper::createForNewDevice(*model, SpaceLocation(lobby, QPointF(20, 30)), *engine, nullptr);
    helper->open();
    ASSERT_TRUE(helper->isVisible())
        << archiveErrors.join(',').toStdString() << generalErrors.join(',').toStdString();
    EXPECT_EQ(currentId(), Helper::SelectThemePageId);
    EXPECT_EQ(stationCount(), stations + 1);
    EXPECT_EQ(deviceCount(), devices + 1);
    ASSERT_EQ(helper->stations().count(), 1u);
    const auto created = std::uint32_t(helper->stations().find_first());
    const auto station = Archive::findCurrentObject<TouchStation>(created);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->userObjectId().name(), QString());
    EXPECT_EQ(station->getSpaceLocation().spaceId, lobby);
    EXPECT_EQ(station->getSpaceLocation().position, QPointF(20, 30));
    EXPECT_FALSE(station->getTheme().first.isNull());
    EXPECT_EQ(selectedStations().count(), 1u);
    EXPECT_TRUE(selectedStations().test(created));

    helper->cancelButton()->click();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stationCount(), stations);
    EXPECT_EQ(deviceCount(), devices);
    EXPECT_FALSE(selectedStations().any());
    EXPECT_TRUE(undoTexts().isEmpty());
    PendaxOperations::setStationModelCodeFunction({});
}

// A database fault after the station was added (the remote device's model code) and a full
// station number pool: the error is reported, the transaction leaves nothing, nothing opens and
// no number stays claimed.
TEST_F(ConfigureTouchStationHelperTest, ANewDeviceTheDatabaseOrTheNumberPoolRefusesLeavesNothing)
{
    const std::size_t stations = stationCount();
    const std::size_t devices = deviceCount();
    const StationModel model = *engine->stationLibrary().entryAt(0);
    const auto openNewDevice = [&] {
        helper = Helper::createForNewDevice(model, SpaceLocation(lobby, QPointF(20, 30)), *engine,
                                            nullptr);
        helper->open();
    };
    struct Case
    {
        const char* what;
        std::function<void()> refuse;
        bool archiveFault;
    };
    const std::vector<Case> cases{
        {"database fault",
         [] {
             PendaxOperations::setStationModelCodeFunction([](const QUuid&) -> std::uint8_t {
                 throw Archive::archive_exception(Archive::ErrorCode::CommitFailure, 0,
                                                  getArrayIdForType<RemoteDevice>());
             });
         },
         true},
        {"full number pool",
         [this] {
             PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
             edit([] {
                 for (std::uint32_t number = 1; number <= 200; ++number)
                     UsageTracker::claimId(50, number, false, 1000 + number);
             });
         },
         false},
    };
    for (const Case& c : cases) {
        archiveErrors.clear();
        generalErrors.clear();
        c.refuse();
        openNewDevice();
        EXPECT_FALSE(helper->isVisible()) << c.what;
        EXPECT_EQ(c.archiveFault ? archiveErrors : generalErrors,
                  QStringList{QStringLiteral("Error creating new device")})
            << c.what;
        EXPECT_TRUE((c.archiveFault ? generalErrors : archiveErrors).isEmpty()) << c.what;
        EXPECT_EQ(stationCount(), stations) << c.what;
        EXPECT_EQ(deviceCount(), devices) << c.what;
        EXPECT_FALSE(selectedStations().any()) << c.what;
        EXPECT_TRUE(undoTexts().isEmpty()) << c.what;
        helper.reset();
    }
    // After the fault the lowest number is still free: a device made now takes it.
    edit([] {
        for (std::uint32_t number = 1; number <= 200; ++number)
            UsageTracker::releaseId(50, number, 1000 + number);
    });
    openNewDevice();
    ASSERT_TRUE(helper->isVisible());
    EXPECT_EQ(station(std::uint32_t(helper->stations().find_first()))->userObjectId().number(), 1u);
    helper->reject();
    PendaxOperations::setStationModelCodeFunction({});
}

// A station deleted after it was chosen counts for nothing: the others are configured.
TEST_F(ConfigureTouchStationHelperTest, ADeletedStationInTheSetIsPassedOver)
{
    removeStation(second);
    openFor({first, second});
    ASSERT_TRUE(helper->isVisible());
    helper->themeCoordinator()->setThemeId(contextTestTheme());
    helper->showPage(Helper::SelectProjectPagesPageId);
    helper->showPage(Helper::StationSettingsPageId);
    helper->finishButton()->click();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_TRUE(archiveErrors.isEmpty()) << archiveErrors.join(',').toStdString();
    EXPECT_TRUE(generalErrors.isEmpty()) << generalErrors.join(',').toStdString();
    EXPECT_EQ(station(first)->getTheme().first, contextTestTheme());
    EXPECT_FALSE(station(second));
    EXPECT_EQ(undoTexts(), QStringList{QStringLiteral("Configure Device Interface")});
}

// Stations whose theme the library lacks: the theme page's Next takes no theme, the skin pages
// show no skins, Next walks on to the settings and Finish keeps the theme.
TEST_F(ConfigureTouchStationHelperTest, StationsOfAThemeTheLibraryLacksKeepItThroughFinish)
{
    const QUuid unknown(QStringLiteral("{0000dead-0000-4000-8000-00000000beef}"));
    for (const std::uint32_t id : {first, second})
        changeStation(id, [&](TouchStation& s) { s.setTheme({unknown, 4}); });
    openFor({first, second});
    ASSERT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->themeCoordinator()->themeId(), unknown);
    ASSERT_TRUE(helper->goToPage(helper->page(Helper::SelectThemePageId)));
    std::vector<HelperPageId> seen;
    helper->nextButton()->click();
    seen.push_back(currentId());
    helper->showPage(Helper::SetDefaultSkinPageId);
    seen.push_back(currentId());
    helper->finishButton()->click();
    seen.push_back(currentId());
    for (int step = 0; step < 3; ++step) {
        helper->nextButton()->click();
        seen.push_back(currentId());
    }
    EXPECT_EQ(seen, (std::vector<HelperPageId>{
                        Helper::SetSkinMainPageId, Helper::SetDefaultSkinPageId,
                        Helper::SetSkinMainPageId, Helper::ConfigureFixturePagesPageId,
                        Helper::SelectProjectPagesPageId, Helper::StationSettingsPageId}));
    helper->finishButton()->click();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_TRUE(archiveErrors.isEmpty()) << archiveErrors.join(',').toStdString();
    EXPECT_TRUE(generalErrors.isEmpty()) << generalErrors.join(',').toStdString();
    for (const std::uint32_t id : {first, second})
        EXPECT_EQ(station(id)->getTheme(), TouchStation::ThemeKey(unknown, 4)) << id;
}

// The theme and the skin chosen on their pages are kept when the user leaves them by a later
// checkpoint of the strip instead of Next, as they are with Next.
TEST_F(ConfigureTouchStationHelperTest, ThemeAndSkinChosenBeforeALaterCheckpointAreKept)
{
    ThemeLibraryModel* library = nullptr;
    for (const bool theme : {false, true}) {
        SCOPED_TRACE(theme ? "theme" : "skin");
        openFor({first});
        ASSERT_EQ(currentId(), Helper::ConfigureFixturePagesPageId);
        library = qobject_cast<ThemeLibraryModel*>(helper->themeCoordinator()->themeLibraryModel());
        ASSERT_NE(library, nullptr);
        if (theme) {
            ASSERT_TRUE(helper->goToPage(helper->page(Helper::SelectThemePageId)));
            auto* page = static_cast<SelectThemePage*>(helper->getCurrentPage());
            ASSERT_TRUE(library->themeIndex(contextTestTheme()).isValid());
            page->preview()->setCurrentIndex(library->themeIndex(contextTestTheme()));
        } else {
            ASSERT_TRUE(helper->goToPage(helper->page(Helper::SetSkinMainPageId)));
            auto* page = static_cast<SetSkinMainPage*>(helper->getCurrentPage());
            ASSERT_EQ(page->state(), SetSkinMainPage::SingleSkin);
            page->skinsWidget()->setSkin(1);
        }
        ASSERT_TRUE(helper->goToPage(helper->page(Helper::StationSettingsPageId)));
        ASSERT_EQ(currentId(), Helper::StationSettingsPageId);
        helper->finishButton()->click();
        EXPECT_FALSE(helper->isVisible());
        if (theme)
            EXPECT_EQ(station(first)->getTheme().first, contextTestTheme());
        else
            EXPECT_EQ(station(first)->getDefaultSkin(), 1);
        helper.reset();
    }
}

TEST_F(ConfigureTouchStationHelperTest, DetourPagesReturnToTheProjectPagesOnCommitAndCancel)
{
    openFor({first});
    helper->nextButton()->click();
    ASSERT_EQ(currentId(), Helper::SelectProjectPagesPageId);
    auto* rename =
        static_cast<RenameProjectPagesPage*>(helper->page(Helper::RenameProjectPagesPageId));
    for (const bool commit : {false, true}) {
        helper->showPage(Helper::RenameProjectPagesPageId);
        ASSERT_EQ(currentId(), Helper::RenameProjectPagesPageId);
        rename->nameEditor(Touch::PageTemplateType::Tags)->setText(QStringLiteral("Moods"));
        (commit ? helper->finishButton() : helper->cancelButton())->click();
        EXPECT_TRUE(helper->isVisible());
        EXPECT_EQ(currentId(), Helper::SelectProjectPagesPageId);
        EXPECT_EQ(helper->pageCoordinator()->projectPageTemplates()->pageName(
                      Touch::PageTemplateType::Tags),
                  commit ? QStringLiteral("Moods") : QString());
    }
    for (const auto& [type, id] : {std::pair{Touch::PageTemplateType::Welcome, 4},
                                   std::pair{Touch::PageTemplateType::Tags, 5}}) {
        helper->showPageSettings(type);
        EXPECT_EQ(currentId(), id);
        helper->cancelButton()->click();
        EXPECT_TRUE(helper->isVisible());
        EXPECT_EQ(currentId(), Helper::SelectProjectPagesPageId);
    }
    helper->showPageSettings(Touch::PageTemplateType::Schedule);
    EXPECT_EQ(currentId(), Helper::SelectProjectPagesPageId);
}

TEST_F(ConfigureTouchStationHelperTest, SkinDetoursReturnToTheSkinPage)
{
    openFor({first, second});
    ASSERT_TRUE(helper->goToPage(helper->page(Helper::SetSkinMainPageId)));
    ThemeModelCoordinator* themes = helper->themeCoordinator();
    themes->setSkinTagSet(moods);
    themes->setCurrentTag(calm);
    helper->showPage(Helper::SelectSkinForTagPageId);
    auto* skins = helper->page(Helper::SelectSkinForTagPageId)->findChild<AvailableSkinsWidget*>();
    ASSERT_NE(skins, nullptr);
    // An unlinked tag shows the default skin.
    EXPECT_EQ(skins->skin(), 0);
    skins->setSkin(Touch::noSkin);
    helper->finishButton()->click();
    EXPECT_EQ(currentId(), Helper::SetSkinMainPageId);
    EXPECT_TRUE(themes->taggedSkins()->tagSkins().empty());

    helper->showPage(Helper::SelectSkinForTagPageId);
    skins->setSkin(1);
    helper->finishButton()->click();
    EXPECT_EQ(currentId(), Helper::SetSkinMainPageId);
    EXPECT_EQ(themes->taggedSkins()->tagSkins(),
              (std::map<std::uint32_t, Touch::SkinId>{{calm, 1}}));

    helper->showPage(Helper::SetDefaultSkinPageId);
    helper->page(Helper::SetDefaultSkinPageId)->findChild<AvailableSkinsWidget*>()->setSkin(1);
    helper->finishButton()->click();
    EXPECT_EQ(currentId(), Helper::SetSkinMainPageId);
    EXPECT_EQ(themes->defaultSkin(), 1);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_TRUE(undoTexts().isEmpty());
}

TEST_F(ConfigureTouchStationHelperTest, FinishIsOneUndoStepThatUndoesAndRedoes)
{
    openFor({first, second});
    helper->nextButton()->click();
    helper->nextButton()->click();
    ASSERT_EQ(currentId(), Helper::StationSettingsPageId);
    auto* settings = static_cast<StationSettingsPage*>(helper->getCurrentPage());
    TouchStationAccessCodeWidget* code = settings->accessCodeWidget();
    if (!code->requiredSwitch()->isChecked())
        QTest::mouseClick(code->requiredSwitch(), Qt::LeftButton);
    ASSERT_TRUE(
        helper->propertyModel()->value(TouchStationPropertyModel::AccessCodeRequired).toBool());
    QLineEdit* editor = code->codeEditor()->widget();
    QApplication::setActiveWindow(helper.get());
    editor->setFocus();
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("12a"));
    EXPECT_FALSE(settings->isValid());
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("0042"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(settings->isValid());
    EXPECT_EQ(helper->propertyModel()->value(TouchStationPropertyModel::AccessCode).toString(),
              QStringLiteral("0042"));
    helper->finishButton()->click();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(undoTexts(), QStringList{QStringLiteral("Configure Device Interface")});
    for (const std::uint32_t id : {first, second}) {
        EXPECT_EQ(station(id)->getAccessCode(), QStringLiteral("0042"));
        EXPECT_TRUE(station(id)->getAccessCodeRequired());
    }
    projectStack().undo();
    for (const std::uint32_t id : {first, second})
        EXPECT_NE(station(id)->getAccessCode(), QStringLiteral("0042"));
    projectStack().redo();
    for (const std::uint32_t id : {first, second})
        EXPECT_EQ(station(id)->getAccessCode(), QStringLiteral("0042"));
}

TEST_F(ConfigureTouchStationHelperTest, BackspaceAndDeleteStayWithTheFocusedEditor)
{
    openFor({first});
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
        override.ignore();
        EXPECT_TRUE(QCoreApplication::sendEvent(helper.get(), &override));
        EXPECT_TRUE(override.isAccepted());
    }
    QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier);
    other.ignore();
    QCoreApplication::sendEvent(helper.get(), &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST(StationModelClassFromVariant, ReadsNumbersElseZero)
{
    EXPECT_EQ(stationModelClassFromVariant(QVariant(1u)), 1u);
    EXPECT_EQ(stationModelClassFromVariant(QVariant(0)), 0u);
    EXPECT_EQ(stationModelClassFromVariant(QVariant()), 0u);
    EXPECT_EQ(stationModelClassFromVariant(QVariant(QStringLiteral("panel"))), 0u);
}

} // namespace
