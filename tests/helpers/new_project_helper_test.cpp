#include "helpers/new_project_background_element_model.h"
#include "helpers/new_project_canvas_property_model.h"
#include "location_list_doubles.h"
#include "plan/edit_background_element_scene.h"
#include "widgets/util/helper/helper_file_browser_page.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_types.h"
#include "zelkor_core/length_unit.h"

#include "support/helper_overlays.h"
#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include "helpers/configure_node_checklist_page.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/generic_fixture_models_view.h"
#include "helpers/fixture_library/select_fixture_models_page.h"
#include "helpers/new_project_background_element_model.h"
#include "helpers/new_project_canvas_property_model.h"
#include "helpers/new_project_controller_page.h"
#include "helpers/new_project_helper.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/set_location_helper_menu_page.h"
#include "models/item_model_engine_services.h"
#include "network/node_configuration_checklist.h"
#include "support/application_layout.h"
#include "widgets/tovik_segmented_control.h"

#include "property_models/location_property_model.h"
#include "property_models/project_profile_property_model.h"

#include "widgets/card_button.h"
#include "widgets/geo_coord_edit_widget.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/util/helper/helper_checkpoints.h"
#include "zelkor_widgets/input/search_field.h"
#include "zelkor_widgets/plan_view.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service_factories.h"
#include "appengine/location_list_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "support/event_wait.h"
#include "support/test_time_scale.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/global_fixture_model_key.h"
#include "fixture_library/helper/fixture_model_helper_model.h"

#include "project/flavour_definition.h"
#include "project/new_project_choices.h"
#include "project/new_project_defaults.h"
#include "project/new_project_operations.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"
#include "project/rotary_dial_properties.h"
#include "project/tovik_project_initialiser.h"

#include "model/cloud_connection.h"
#include "model/controller.h"
#include "model/fixture_model.h"
#include "model/function.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/project_properties.h"
#include "model/well_known_function.h"

#include "scheduling/location_data.h"

#include "zelkor_core/versioned_settings.h"

#include "support/new_project_fixture_types.h"
#include "support/settings_sandbox.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimeZone>
#include <QTimer>
#include <set>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

class HelperDial : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override { return QStringLiteral("Run"); }
    int programPositionCount() const override { return 1; }
    QString programPositionLabel(int) const override { return QStringLiteral("P"); }
};

// An edition whose new projects have scheduling on or off and the remote site off.
class HelperEdition : public FlavourDefinition
{
public:
    explicit HelperEdition(bool scheduling, bool remoteSite = false)
        : FlavourDefinition(std::make_unique<HelperDial>(), nullptr, {}), m_scheduling(scheduling),
          m_remoteSite(remoteSite)
    {
    }
    int flavourCode() const override { return 1; }
    void applyGuiFeatureDefaults(GuiFeatures& features) const override
    {
        features.setState(FeatureScheduling,
                          m_scheduling ? GuiFeatures::Enabled : GuiFeatures::Disabled);
        features.setState(FeatureRemoteSiteIntegration,
                          m_remoteSite ? GuiFeatures::Auto : GuiFeatures::Disabled);
    }

private:
    bool m_scheduling;
    bool m_remoteSite;
};

class SilentNewProjectOperations : public NewProjectOperations
{
public:
    std::uint32_t createTagSet(std::uint8_t, const FlavourDefinition&, int) override
    {
        return Archive::INVALID_OBJECT;
    }
    std::uint32_t createOffScene(std::uint32_t, int) override { return 0; }
    void setStaticSceneFadeTime(std::uint32_t, std::uint32_t, int) override {}
    QPolygonF spacePolygon(const Space&) const override { return QPolygonF(); }
    void copySpaceOutline(Space&, const QPolygonF&) const override {}
};

// Settings in a temporary folder before anything makes the process-wide settings object.
class NewProjectHelperSettings : public ::testing::Environment
{
public:
    void SetUp() override
    {
        useTemporarySettings();
        VersionedSettings::instance();
    }
};
const ::testing::Environment* const newProjectHelperSettings =
    ::testing::AddGlobalTestEnvironment(new NewProjectHelperSettings);

using helper_overlays::answerOverlay;
using helper_overlays::buttonNamed;
using helper_overlays::OverlayAnswer;
using helper_overlays::overlayTexts;

const QString fixturesGroup = QStringLiteral("NewProject/Fixtures");

class NewProjectHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        VersionedSettings::instance()->removeGroup(fixturesGroup, true);
        EngineServiceFactories::clearAll();
        // A city list of two, so that a city can be chosen by typing.
        EngineServiceFactories::set(CityModelAccess::member, [](TovikAppEngine&) {
            std::vector<location_doubles::City> cities = {
                {QStringLiteral("London, United Kingdom"), londonLatitude, londonLongitude, 0,
                 QStringLiteral("EU"), location_doubles::euRules()},
                {QStringLiteral("Paris, France"), GeoCoord(0, 48, 51, 24), GeoCoord(0, 2, 21, 8),
                 60, QStringLiteral("EU"), location_doubles::euRules()}};
            return std::make_unique<location_doubles::CityListService>(
                cities,
                std::map<QString, DstRules>{{QStringLiteral("EU"), location_doubles::euRules()}});
        });
    }

    void TearDown() override
    {
        helper.reset();
        engine.reset();
        EngineServiceFactories::clearAll();
        if (dbId >= 0 && Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
    }

    // Clicks a card of the location menu.
    void clickLocationOption(SetLocationHelperMenuPage::Option option)
    {
        auto* menu = static_cast<SetLocationHelperMenuPage*>(
            helper->page(NewProjectHelper::LocationMenuPage));
        CardButton* card = menu->optionButton(QVariant::fromValue(option));
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton);
    }

    // Types into the city page's search field, then Down and Return pick the first match.
    void chooseCity(const QString& typed)
    {
        auto* search = helper->page(NewProjectHelper::CityPage)->findChild<SearchField*>();
        ASSERT_NE(search, nullptr);
        QTest::keyClicks(search, typed);
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Return);
    }

    static inline const GeoCoord londonLatitude{0, 51, 30, 26};
    static inline const GeoCoord londonLongitude{1, 0, 7, 39};

    void makeEngine(bool scheduling = true, bool remoteSite = false)
    {
        edition = std::make_unique<HelperEdition>(scheduling, remoteSite);
        engine = std::make_unique<TovikAppEngine>(nullptr, edition.get());
        addLibraryFunctions();
    }

    void makeHelper()
    {
        helper = std::make_unique<NewProjectHelper>(*engine, nullptr);
        helper->resize(1000, 800);
        helper->show();
        QApplication::processEvents();
    }

    // The built-in names and 40 names of our own, "Extra 1" to "Extra 40".
    void addLibraryFunctions()
    {
        QByteArray table;
        for (int number = 0; number < int(WellKnownFunctionCount); ++number)
            table += Function::wellKnownName(number).toUtf8() + " = i\n";
        for (int n = 1; n <= 40; ++n)
            table += "Extra " + QByteArray::number(n) + " = b\n";
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        engine->fixtureLibrary().loadFunctions(&buffer);
    }

    int functionNumber(const QString& name) const
    {
        const int index = engine->fixtureLibrary().functionIndex(name);
        EXPECT_GE(index, 0) << name.toStdString();
        return index;
    }

    // A library type of manufacturer 7 whose one element uses the named functions.
    FixtureModelKey addLibraryType(int model, const QStringList& functions)
    {
        const FixtureModelKey key(7, std::uint16_t(model), 0);
        FixtureModel type;
        type.spec().key = key;
        FixtureModelElement element;
        for (const QString& name : functions)
            element.parameters[std::uint32_t(functionNumber(name))] = Parameter();
        type.mutableElements().push_back(element);
        engine->fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
        return key;
    }

    std::vector<FixtureModelKey> presetTypes(int count, const QStringList& functions)
    {
        std::vector<FixtureModelKey> keys;
        for (int model = 0; model < count; ++model)
            keys.push_back(addLibraryType(model, functions));
        return keys;
    }

    QStringList storedSelection() const
    {
        VersionedSettings* settings = VersionedSettings::instance();
        QStringList values;
        for (const QString& key :
             settings->childKeys(fixturesGroup, VersionedSettings::OwnVersionOnly))
            values << settings->value(key, QVariant(), false).toString();
        return values;
    }

    QPushButton* finishButton() const { return helper->finishButton(); }
    void clickFinish() { QTest::mouseClick(helper->finishButton(), Qt::LeftButton); }
    void clickNext() { QTest::mouseClick(helper->nextButton(), Qt::LeftButton); }

    // Next from the profile page shows the fixture type list; its own Next goes on to the canvas.
    void passFixturePage()
    {
        ASSERT_EQ(currentPage(), helper->fixtureModule()->selectPage());
        clickNext();
    }

    HelperPage* currentPage() const { return helper->getCurrentPage(); }
    std::optional<HelperPageId> currentId() const { return helper->pageId(currentPage()); }

    // Types into the profile page's fields as a user does.
    // Types the text key by key; of a long text all but the last characters arrive in one key
    // event, as an input method delivers a word (every key lays the whole line out again, so ten
    // thousand single keys would take seconds).
    static void typeInto(QWidget* field, const QString& text)
    {
        constexpr int keyByKey = 16;
        if (text.size() > keyByKey) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown,
                                text.left(text.size() - keyByKey), Qt::NoModifier);
        }
        QTest::keyClicks(field, text.right(std::min<int>(text.size(), keyByKey)));
    }

    void typeProfile(const QString& name, const QString& author, const QString& notes)
    {
        auto* page = static_cast<QWidget*>(helper->page(NewProjectHelper::ProfilePage));
        const QList<QLineEdit*> lines = page->findChildren<QLineEdit*>();
        ASSERT_GE(lines.size(), 2);
        QTest::mouseClick(lines[0], Qt::LeftButton);
        typeInto(lines[0], name);
        QTest::mouseClick(lines[1], Qt::LeftButton);
        QTest::keyClicks(lines[1], author);
        QWidget* notesEditor = nullptr;
        if (auto* plain = page->findChild<QPlainTextEdit*>())
            notesEditor = plain;
        else
            notesEditor = page->findChild<QTextEdit*>();
        ASSERT_NE(notesEditor, nullptr);
        QTest::mouseClick(notesEditor, Qt::LeftButton);
        QTest::keyClicks(notesEditor, notes);
        // Focus leaves the notes for the name field again, which ends the notes edit.
        QTest::mouseClick(lines[0], Qt::LeftButton);
    }

    std::unique_ptr<HelperEdition> edition;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<NewProjectHelper> helper;
    int dbId = -1;
};

TEST_F(NewProjectHelperTest, TitleAndFinishText)
{
    makeEngine();
    makeHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Create a new project"));
    EXPECT_EQ(helper->finishButtonText(), QStringLiteral("Create Project"));
    EXPECT_EQ(finishButton()->text(), QStringLiteral("Create Project"));
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ProfilePage));
}

TEST_F(NewProjectHelperTest, FinishOnTheProfilePageWithNothingChosenSucceeds)
{
    makeEngine();
    presetNewProjectFixtureTypes({});
    makeHelper();
    ASSERT_TRUE(finishButton()->isVisible());
    ASSERT_TRUE(finishButton()->isEnabled());
    clickFinish();
    EXPECT_EQ(helper->result(), int(QDialog::Accepted));
    EXPECT_FALSE(helper->isVisible());
    const auto initialiser = helper->createProjectInitialiser();
    EXPECT_TRUE(initialiser->fixtureTypes.empty());
    EXPECT_TRUE(initialiser->controller.name.isEmpty());
    EXPECT_EQ(initialiser->controller.value, 0u);
    EXPECT_EQ(initialiser->location, LocationData());
}

TEST_F(NewProjectHelperTest, CheckpointsAndPageFlowWithScheduling)
{
    makeEngine(true);
    makeHelper();
    const HelperNavigationMask all = HelperNavigation::Back | HelperNavigation::Next |
                                     HelperNavigation::Finish | HelperNavigation::Cancel;
    struct PageRow
    {
        HelperPageId id;
        HelperNavigationMask mask;
        const char* nextText;
    };
    const PageRow pages[] = {
        {NewProjectHelper::ProfilePage,
         HelperNavigation::Next | HelperNavigation::Finish | HelperNavigation::Cancel, ""},
        {NewProjectHelper::CanvasPage, all, ""},
        {NewProjectHelper::BackgroundsPage, all, ""},
        {NewProjectHelper::BrowsePage, HelperNavigation::Next | HelperNavigation::Cancel, ""},
        {NewProjectHelper::ScalePage,
         HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel, ""},
        {NewProjectHelper::ClipPage,
         HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel, ""},
        {NewProjectHelper::LocationMenuPage, all, "Skip this"},
        {NewProjectHelper::CityPage, all, "Custom..."},
        {NewProjectHelper::LocationPage, all, ""},
        {NewProjectHelper::ControllerPage,
         HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel, ""}};
    for (const PageRow& row : pages) {
        ASSERT_TRUE(helper->hasPage(row.id)) << row.id;
        EXPECT_EQ(helper->page(row.id)->buttonMask(), row.mask) << row.id;
        EXPECT_EQ(helper->page(row.id)->nextButtonText(), QLatin1String(row.nextText)) << row.id;
    }
    EXPECT_FALSE(helper->hasPage(6));
    // The image pages keep the checkpoint strip from leaving a half-edited image.
    for (const HelperPageId id : {1, 2, 3, 4, 5})
        EXPECT_EQ(bool(helper->page(id)->pageFlags & HelperPageFlag::LockCheckpoints), id >= 3)
            << id;
    EXPECT_EQ(helper->page(NewProjectHelper::ClipPage)->finishButtonText(),
              QStringLiteral("Commit"));

    const HelperCheckpoints* checkpoints = helper->checkpoints();
    ASSERT_NE(checkpoints, nullptr);
    ASSERT_EQ(checkpoints->count(), 5);
    const QStringList titles = {QStringLiteral("Profile"), QStringLiteral("Fixtures"),
                                QStringLiteral("Canvas"), QStringLiteral("Location"),
                                QStringLiteral("Device")};
    const QStringList descriptions = {QStringLiteral("Set the project profile"),
                                      QStringLiteral("Select the fixtures you are using"),
                                      QStringLiteral("Set up the canvas"),
                                      QStringLiteral("Set where the project is located"),
                                      QStringLiteral("Select the output device")};
    const HelperPage* checkpointPages[] = {helper->page(NewProjectHelper::ProfilePage),
                                           helper->fixtureModule()->selectPage(),
                                           helper->page(NewProjectHelper::CanvasPage),
                                           helper->page(NewProjectHelper::LocationMenuPage),
                                           helper->page(NewProjectHelper::ControllerPage)};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(checkpoints->checkpoints()[std::size_t(index)].page, checkpointPages[index]);
        EXPECT_EQ(checkpoints->checkpoints()[std::size_t(index)].title(), titles[index]);
        EXPECT_EQ(checkpoints->checkpoints()[std::size_t(index)].description(),
                  descriptions[index]);
    }

    // Profile, Next to the canvas page and on to the location menu, its first card to the city
    // list, "Custom..." to the location page, and on to the controller page once a city is
    // chosen.
    clickNext();
    passFixturePage();
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::CanvasPage));
    clickNext();
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationMenuPage));
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Skip this"));
    EXPECT_FALSE(helper->backButton()->isHidden());
    clickLocationOption(SetLocationHelperMenuPage::ChooseCity);
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::CityPage));
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Custom..."));
    // "Custom..." keeps the model's location (none yet), so the location page cannot go on.
    clickNext();
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    EXPECT_EQ(helper->locationModel()->locationData(), LocationData());
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::CityPage));
    chooseCity(QStringLiteral("par"));
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    EXPECT_EQ(helper->locationModel()->locationData().latitude, GeoCoord(0, 48, 51, 24));
    EXPECT_TRUE(helper->nextButton()->isEnabled());
    clickNext();
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    EXPECT_TRUE(helper->nextButton()->isHidden());
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    // The second card goes straight to the location page.
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationMenuPage));
    clickLocationOption(SetLocationHelperMenuPage::EditLocation);
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
}

TEST_F(NewProjectHelperTest, TheCanvasPagesAddAnImageAndCommitReturnsToTheList)
{
    makeEngine(false);
    makeHelper();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(QImage(400, 300, QImage::Format_RGB32).save(path));
    clickNext();
    passFixturePage();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::CanvasPage));
    helper->canvasModel()->setValue(CanvasPropertyModel::Units,
                                    QVariant::fromValue(Zelkor::LengthUnit::Millimeters));
    helper->backgroundModel()->addAction()->trigger();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::BrowsePage));
    static_cast<HelperFileBrowserPage*>(helper->page(NewProjectHelper::BrowsePage))
        ->setFilePath(path);
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ScalePage));
    EXPECT_EQ(helper->editScene()->mode(), EditBackgroundElementScene::ScaleMode);
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ClipPage));
    EXPECT_EQ(helper->editScene()->mode(), EditBackgroundElementScene::CropMode);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    clickFinish();
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::BackgroundsPage));
    EXPECT_EQ(helper->backgroundModel()->count(), 1);
    EXPECT_TRUE(helper->canvasModel()->fitToBackgroundAction()->isVisible());
    // From the list the flow goes on to the controller page.
    clickNext();
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
}

// Cancel on an image page abandons that image and keeps the wizard open: it goes back to the list
// of images, or to the canvas page while the canvas has none, with the list as it was.
struct ImageCancelCase
{
    const char* name;
    HelperPageId page;
    bool imageBefore;
};

class NewProjectHelperImageCancel : public NewProjectHelperTest,
                                    public ::testing::WithParamInterface<ImageCancelCase>
{
};

TEST_P(NewProjectHelperImageCancel, CancelGoesBackAndDropsTheImage)
{
    const ImageCancelCase& given = GetParam();
    makeEngine(false);
    makeHelper();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(QImage(400, 300, QImage::Format_RGB32).save(path));
    clickNext();
    passFixturePage();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::CanvasPage));
    helper->canvasModel()->setValue(CanvasPropertyModel::Units,
                                    QVariant::fromValue(Zelkor::LengthUnit::Millimeters));
    auto* browse = static_cast<HelperFileBrowserPage*>(helper->page(NewProjectHelper::BrowsePage));
    if (given.imageBefore) {
        helper->backgroundModel()->addAction()->trigger();
        browse->setFilePath(path);
        clickNext();
        clickNext();
        clickFinish();
        ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::BackgroundsPage));
        ASSERT_EQ(helper->backgroundModel()->count(), 1);
    }
    helper->backgroundModel()->addAction()->trigger();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::BrowsePage));
    if (given.page != NewProjectHelper::BrowsePage) {
        browse->setFilePath(path);
        clickNext();
        if (given.page == NewProjectHelper::ClipPage)
            clickNext();
    }
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(given.page));

    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(given.imageBefore
                                                           ? NewProjectHelper::BackgroundsPage
                                                           : NewProjectHelper::CanvasPage));
    EXPECT_EQ(helper->backgroundModel()->count(), given.imageBefore ? 1 : 0);
    // The wizard goes on from there; a second Cancel closes it.
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), int(QDialog::Rejected));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, NewProjectHelperImageCancel,
    ::testing::Values(ImageCancelCase{"SelectAnImage", NewProjectHelper::BrowsePage, false},
                      ImageCancelCase{"Scale", NewProjectHelper::ScalePage, false},
                      ImageCancelCase{"Crop", NewProjectHelper::ClipPage, false},
                      ImageCancelCase{"SelectAnotherImage", NewProjectHelper::BrowsePage, true},
                      ImageCancelCase{"CropAnotherImage", NewProjectHelper::ClipPage, true}),
    [](const ::testing::TestParamInfo<ImageCancelCase>& info) { return info.param.name; });

// The shipped palettes give Midlight an unused magenta; the scale and crop views paint the area
// around the image with the helper's Base colour, as "Configure Canvas" does, not with that.
TEST_F(NewProjectHelperTest, TheImagePagesPaintAroundTheImageInTheBaseColour)
{
    struct PaletteRestore
    {
        QPalette saved = QApplication::palette();
        ~PaletteRestore() { QApplication::setPalette(saved); }
    } restore;
    QPalette shipped = restore.saved;
    shipped.setColor(QPalette::Midlight, QColor(0xFF, 0x00, 0xFF));
    shipped.setColor(QPalette::Base, QColor(0x14, 0x14, 0x14));
    QApplication::setPalette(shipped);
    makeEngine(false);
    makeHelper();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    QImage white(400, 300, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(path));
    clickNext();
    passFixturePage();
    helper->canvasModel()->setValue(CanvasPropertyModel::Units,
                                    QVariant::fromValue(Zelkor::LengthUnit::Meters));
    helper->backgroundModel()->addAction()->trigger();
    static_cast<HelperFileBrowserPage*>(helper->page(NewProjectHelper::BrowsePage))
        ->setFilePath(path);
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ScalePage));
    QApplication::processEvents();
    const QColor base = helper->palette().color(QPalette::Current, QPalette::Base);
    for (const auto id : {NewProjectHelper::ScalePage, NewProjectHelper::ClipPage}) {
        ASSERT_EQ(currentId(), std::optional<HelperPageId>(id));
        auto* page = static_cast<QWidget*>(helper->page(id));
        PlanView* view = nullptr;
        for (auto* candidate : page->findChildren<PlanView*>())
            if (candidate->isVisible())
                view = candidate;
        ASSERT_NE(view, nullptr);
        const QImage shown = view->viewport()->grab().toImage();
        // The image is fitted with a margin: the viewport's corner lies outside it.
        EXPECT_EQ(QColor(shown.pixel(2, 2)), base) << "page " << id;
        EXPECT_NE(QColor(shown.pixel(2, 2)), QColor(0xFF, 0x00, 0xFF)) << "page " << id;
        if (id == NewProjectHelper::ScalePage)
            clickNext();
        QApplication::processEvents();
    }
}

TEST_F(NewProjectHelperTest, WithoutSchedulingThereIsNoLocationStep)
{
    makeEngine(false);
    makeHelper();
    for (const HelperPageId id : {7, 8, 9})
        EXPECT_FALSE(helper->hasPage(id));
    EXPECT_EQ(helper->locationModel(), nullptr);
    ASSERT_EQ(helper->checkpoints()->count(), 4);
    EXPECT_EQ(helper->checkpoints()->checkpoints()[0].title(), QStringLiteral("Profile"));
    EXPECT_EQ(helper->checkpoints()->checkpoints()[1].title(), QStringLiteral("Fixtures"));
    EXPECT_EQ(helper->checkpoints()->checkpoints()[2].title(), QStringLiteral("Canvas"));
    EXPECT_EQ(helper->checkpoints()->checkpoints()[3].title(), QStringLiteral("Device"));
    clickNext();
    passFixturePage();
    clickNext();
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    clickFinish();
    EXPECT_EQ(helper->result(), int(QDialog::Accepted));
    EXPECT_EQ(helper->createProjectInitialiser()->location, LocationData());
}

// The engine's own city and time-zone lists, as the application registers them: typing "Syd"
// lists Sydney alone, Return takes it, and the location page shows its coordinates, its zone
// and the Australian daylight-saving lines.
TEST_F(NewProjectHelperTest, TheBuiltInCityListTakesSydneyToTheLocationPage)
{
    registerLocationListServices();
    makeEngine(true);
    makeHelper();
    clickNext();
    passFixturePage();
    clickLocationOption(SetLocationHelperMenuPage::ChooseCity);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::CityPage));
    QWidget* cityPage = helper->page(NewProjectHelper::CityPage);
    auto* search = cityPage->findChild<SearchField*>();
    auto* list = cityPage->findChild<QListView*>();
    ASSERT_TRUE(search && list);
    EXPECT_GT(list->model()->rowCount(), 350);
    QTest::keyClicks(search, QStringLiteral("Syd"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Sydney, Australia"));
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);

    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    const LocationData chosen = helper->locationModel()->locationData();
    EXPECT_EQ(chosen.latitude, GeoCoord(1, 33, 52, 0));
    EXPECT_EQ(chosen.longitude, GeoCoord(0, 151, 13, 0));
    EXPECT_EQ(chosen.utcOffset, 600);
    EXPECT_EQ(chosen.zoneText, QStringLiteral("Australia"));
    EXPECT_EQ(chosen.daylightSavingStart, DaylightSavingRule(10, 0, 1, 1, 120));
    EXPECT_EQ(chosen.daylightSavingEnd, DaylightSavingRule(4, 0, 1, 1, 120));
    QWidget* locationPage = helper->page(NewProjectHelper::LocationPage);
    auto* latitude = locationPage->findChild<GeoCoordEditWidget*>("latitudeEditor");
    auto* longitude = locationPage->findChild<GeoCoordEditWidget*>("longitudeEditor");
    auto* zone = locationPage->findChild<QComboBox*>("timeZoneCombo");
    auto* start = locationPage->findChild<QLabel*>("daylightSavingStartText");
    auto* end = locationPage->findChild<QLabel*>("daylightSavingEndText");
    ASSERT_TRUE(latitude && longitude && zone && start && end);
    EXPECT_EQ(latitude->widget()->text(), QString::fromUtf8("33° 52′ 0″ S"));
    EXPECT_EQ(longitude->widget()->text(), QString::fromUtf8("151° 13′ 0″ E"));
    EXPECT_EQ(zone->currentText(),
              QStringLiteral("(UTC+10:00) Canberra, Melbourne, Sydney, Hobart"));
    EXPECT_TRUE(start->isVisible() && end->isVisible());
    EXPECT_EQ(start->text(),
              QStringLiteral("First Sunday on or after October 1 at 02:00 Local Standard Time"));
    EXPECT_EQ(end->text(),
              QStringLiteral("First Sunday on or after April 1 at 02:00 Local Standard Time"));
    EXPECT_TRUE(helper->nextButton()->isEnabled());
}

// Berlin's row of the built-in list gives the zone's whole name, the name the time-zone box's
// tool tip gives from this computer's time-zone data, when they know it.
TEST_F(NewProjectHelperTest, BerlinsTimeZoneIsNamedAsTheComputerNamesIt)
{
    registerLocationListServices();
    makeEngine(true);
    makeHelper();
    clickNext();
    passFixturePage();
    clickLocationOption(SetLocationHelperMenuPage::ChooseCity);
    QWidget* cityPage = helper->page(NewProjectHelper::CityPage);
    auto* search = cityPage->findChild<SearchField*>();
    auto* list = cityPage->findChild<QListView*>();
    ASSERT_TRUE(search && list);
    QTest::keyClicks(search, QStringLiteral("Berlin"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    auto* zone =
        helper->page(NewProjectHelper::LocationPage)->findChild<QComboBox*>("timeZoneCombo");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->currentText(), QStringLiteral("(UTC+01:00) Central European Standard Time"));
    const QTimeZone berlin("Europe/Berlin");
    if (!berlin.isValid())
        GTEST_SKIP() << "this computer's time-zone data do not know Europe/Berlin";
    const QString standard =
        berlin.displayName(QTimeZone::StandardTime, QTimeZone::LongName, QLocale());
    const QString summer =
        berlin.displayName(QTimeZone::DaylightTime, QTimeZone::LongName, QLocale());
    EXPECT_EQ(zone->toolTip(),
              QStringLiteral("Berlin keeps %1, and %2 while daylight saving time lasts.")
                  .arg(standard, summer));
    // Under the C locale of the tests the computer's names are the English ones.
    if (QLocale().language() == QLocale::C || QLocale().language() == QLocale::English) {
        EXPECT_EQ(standard, QStringLiteral("Central European Standard Time"));
        // The box and its tool tip name the same zone.
        EXPECT_TRUE(zone->currentText().endsWith(QStringLiteral(") ") + standard))
            << zone->currentText().toStdString();
    }
}

TEST_F(NewProjectHelperTest, SkipThisClearsAChosenLocation)
{
    makeEngine(true);
    makeHelper();
    clickNext();
    passFixturePage();
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationMenuPage));
    // A city chosen, then back to the menu and "Skip this".
    clickLocationOption(SetLocationHelperMenuPage::ChooseCity);
    chooseCity(QStringLiteral("lon"));
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    ASSERT_EQ(helper->locationModel()->locationData().latitude, londonLatitude);
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationMenuPage));
    clickNext();
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    EXPECT_EQ(helper->locationModel()->locationData(), LocationData());
}

TEST_F(NewProjectHelperTest, TheControllerPageChoosesTheSoleReadyController)
{
    registerNodeControllerEngineServices();
    registerItemModelEngineServices();
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("4242");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    SimulatedController controller(identity);
    ASSERT_TRUE(controller.listenForSessions(QHostAddress(QHostAddress::LocalHost)));
    makeEngine(false);
    NodeController* nodes = engineNodeController(*engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    const NodeKey key(7, QStringLiteral("4242"));
    QElapsedTimer waited;
    waited.start();
    while (!nodes->isConnected(key) && waited.elapsed() < scaledTimeout(10000))
        processEventsWaiting(10);
    ASSERT_TRUE(nodes->isConnected(key));
    makeHelper();
    clickNext();
    passFixturePage();
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    EXPECT_EQ(helper->controllerSerial(), QStringLiteral("4242"));
    // The value is the capacity the node record holds (a direct node's INFO gives none).
    EXPECT_EQ(helper->controllerValue(), nodes->getNodeInfo(key).patchCapacity);
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));
    const auto initialiser = helper->createProjectInitialiser();
    EXPECT_EQ(initialiser->controller.name, QStringLiteral("4242"));
    EXPECT_EQ(initialiser->controller.value, nodes->getNodeInfo(key).patchCapacity);
    helper.reset();
    engine.reset();
    EngineServiceFactories::clearAll();
}

TEST_F(NewProjectHelperTest, AControllerThatNeedsPreparingIsOfferedNextAndStopsFinish)
{
    registerNodeControllerEngineServices();
    registerItemModelEngineServices();
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("4251");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.uninitialised = true;
    SimulatedController controller(identity);
    ASSERT_TRUE(controller.listenForSessions(QHostAddress(QHostAddress::LocalHost)));
    makeEngine(false);
    NodeController* nodes = engineNodeController(*engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    const NodeKey key(7, identity.serial);
    ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key); }));
    makeHelper();
    clickNext();
    passFixturePage();
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    EXPECT_TRUE(helper->controllerSerial().isEmpty()) << "one that needs preparing is not chosen";
    helper->controllerPage()->setCheckedDevice(key);
    ASSERT_EQ(helper->controllerSerial(), identity.serial);

    // The Device step offers Next into the preparation, not Finish.
    EXPECT_TRUE(helper->nextButton()->isVisible());
    EXPECT_TRUE(helper->nextButton()->isEnabled());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    PrepareControllerHelperModule* module = helper->prepareModule();
    ASSERT_NE(module, nullptr);
    clickNext();
    ASSERT_EQ(currentPage(), module->checklistPage());
    EXPECT_TRUE(
        module->checklistPage()->isHighlighted(NodeConfigurationChecklist::InitialiseSecurity));
    EXPECT_FALSE(finishButton()->isEnabled());
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));

    // Finish from an earlier step: the notice names the type, and the helper returns to the
    // Device step instead of closing.
    for (int step = 0;
         step < 8 && currentId() != std::optional<HelperPageId>(NewProjectHelper::ProfilePage);
         ++step)
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ProfilePage));
    helper_overlays::OverlayAnswer notice;
    notice.click = QStringLiteral("Ok");
    helper_overlays::answerOverlay(notice);
    clickFinish();
    ASSERT_TRUE(eventsUntil([&] { return notice.shown; }));
    EXPECT_TRUE(
        notice.texts.contains(QStringLiteral("The selected Tessaro Control needs configuring.")))
        << notice.texts.join('|').toStdString();
    EXPECT_TRUE(
        notice.texts.contains(QStringLiteral("The project cannot be created with this Tessaro "
                                             "Control. Deselect it or select another.")));
    EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_NE(helper->result(), int(QDialog::Accepted));
    helper.reset();
    engine.reset();
    EngineServiceFactories::clearAll();
}

TEST_F(NewProjectHelperTest, TheBeaconsPatchCapacityBecomesTheNewControllersCapacity)
{
    registerNodeControllerEngineServices();
    registerItemModelEngineServices();
    makeEngine(false);
    NodeController* nodes = engineNodeController(*engine);
    ASSERT_NE(nodes, nullptr);
    // The simulated controller's beacon as discovery hands it over: with its capacity, or
    // without one, which reads as 0.
    const std::pair<std::optional<std::uint32_t>, std::uint32_t> cases[] = {{1536u, 1536u},
                                                                            {std::nullopt, 0u}};
    int serial = 4300;
    for (const auto& [sent, stored] : cases) {
        SimulatedController::Identity identity;
        identity.serial = QString::number(++serial);
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.patchCapacity = sent;
        const SimulatedController controller(identity);
        nodes->onDiscoveryBeacon(NetMessage::parseBeaconText(controller.beaconText()),
                                 QHostAddress(QHostAddress::LocalHost), 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
        const NodeKey key(7, identity.serial);
        ASSERT_TRUE(nodes->hasNode(key));
        makeHelper();
        clickNext();
        passFixturePage();
        clickNext();
        ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
        helper->controllerPage()->setCheckedDevice(key);
        EXPECT_EQ(helper->controllerSerial(), identity.serial);
        clickFinish();
        ASSERT_EQ(helper->result(), int(QDialog::Accepted));
        EXPECT_EQ(helper->createProjectInitialiser()->controller.value, stored) << serial;
        helper.reset();
    }
    engine.reset();
    EngineServiceFactories::clearAll();
}

// A site's controller that the remote site alone reports (no address on this network) keeps
// the capacity the site reports for it, as "Change controller..." gives it.
TEST_F(NewProjectHelperTest, ASiteControllerReachedOnlyThroughTheRemoteSiteKeepsItsCapacity)
{
    registerNodeControllerEngineServices();
    registerItemModelEngineServices();
    makeEngine(false);
    NodeController* nodes = engineNodeController(*engine);
    ASSERT_NE(nodes, nullptr);
    const NodeKey key(7, QStringLiteral("7001"));
    RemoteSiteInfo site;
    site.siteId = QStringLiteral("s1");
    site.deviceId = QStringLiteral("d1");
    site.online = 1;
    nodes->addRemoteSiteNode(key, 0, {2, 0, 3, 0}, 512, site);
    ASSERT_TRUE(nodes->hasNode(key));
    ASSERT_TRUE(nodes->getNodeInfo(key).reachAddress.ip().isNull());
    ASSERT_EQ(nodes->getNodeInfo(key).patchCapacity, 512u);
    makeHelper();
    clickNext();
    passFixturePage();
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    helper->controllerPage()->setCheckedDevice(key);
    ASSERT_EQ(helper->controllerSerial(), QStringLiteral("7001"));
    EXPECT_EQ(helper->controllerValue(), 512);
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));
    EXPECT_EQ(helper->createProjectInitialiser()->controller.value, 512u);
    helper.reset();
    engine.reset();
    EngineServiceFactories::clearAll();
}

// The selection sizes and function names and the question they lead to.
struct LimitCase
{
    int types;
    int extraNames;
    // The reason's text, or empty when Finish passes.
    const char* text;
};

class NewProjectHelperLimits : public NewProjectHelperTest,
                               public ::testing::WithParamInterface<LimitCase>
{
};

QStringList extraNames(int first, int count)
{
    QStringList names;
    for (int n = first; n < first + count; ++n)
        names << QStringLiteral("Extra %1").arg(n);
    return names;
}

TEST_P(NewProjectHelperLimits, FinishAsksByReason)
{
    const LimitCase& row = GetParam();
    makeEngine(false);
    // The first type carries the extra names; every type uses two built-in ones.
    std::vector<FixtureModelKey> keys;
    keys.push_back(addLibraryType(0, extraNames(1, row.extraNames) << QStringLiteral("Intensity")));
    for (int model = 1; model < row.types; ++model)
        keys.push_back(addLibraryType(model, {QStringLiteral("Intensity"), QStringLiteral("Pan")}));
    presetNewProjectFixtureTypes(keys);
    makeHelper();
    ASSERT_EQ(helper->selectedFixtureTypeCount(), row.types);
    EXPECT_EQ(helper->countFunctions(), 32 + row.extraNames);

    OverlayAnswer answer{QStringLiteral("Edit fixture selection")};
    answerOverlay(answer);
    clickFinish();
    const QString expected = QLatin1String(row.text);
    if (expected.isEmpty()) {
        EXPECT_EQ(helper->result(), int(QDialog::Accepted));
        return;
    }
    ASSERT_TRUE(answer.shown);
    EXPECT_TRUE(answer.texts.contains(
        QStringLiteral("A project cannot be created with the selected fixtures")))
        << answer.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answer.texts.contains(expected))
        << answer.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(answer.buttons, QStringList({QStringLiteral("Edit fixture selection"),
                                           QStringLiteral("Deselect all fixtures")}));
    // Style 0 and style 4 (the destructive one).
    EXPECT_EQ(answer.roles, QList<QDialogButtonBox::ButtonRole>(
                                {QDialogButtonBox::YesRole, QDialogButtonBox::DestructiveRole}));
    // "Edit fixture selection" keeps the helper open with the selection as it was.
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->selectedFixtureTypeCount(), row.types);
}

const char* const tooManyTypes = "Creating this project would exceed the maximum supported number "
                                 "of fixture personalities.";
const char* const tooManyFunctions = "Creating this project would exceed the maximum supported "
                                     "number of functions.";
const char* const tooManyOfBoth = "Creating this project would exceed the maximum supported "
                                  "number of fixture personalities and functions.";

INSTANTIATE_TEST_SUITE_P(NewProjectHelperCounts, NewProjectHelperLimits,
                         ::testing::Values(LimitCase{64, 32, ""}, LimitCase{65, 0, tooManyTypes},
                                           LimitCase{65, 32, tooManyTypes},
                                           LimitCase{2, 33, tooManyFunctions},
                                           LimitCase{64, 33, tooManyFunctions},
                                           LimitCase{65, 33, tooManyOfBoth}));

TEST_F(NewProjectHelperTest, NamesSharedByTypesAndTypesTheLibraryLacksCountOnce)
{
    makeEngine(false);
    // 1..20 and 10..32 share 10..20: 32 distinct names beyond the built-in ones.
    std::vector<FixtureModelKey> keys = {addLibraryType(0, extraNames(1, 20)),
                                         addLibraryType(1, extraNames(10, 23))};
    presetNewProjectFixtureTypes(keys);
    makeHelper();
    EXPECT_EQ(helper->countFunctions(), 64);
    // "Extra 33" once more, in a third type: one over the limit.
    keys.push_back(addLibraryType(2, extraNames(33, 1) << QStringLiteral("Extra 5")));
    helper.reset();
    presetNewProjectFixtureTypes(keys);
    makeHelper();
    EXPECT_EQ(helper->countFunctions(), 65);
    EXPECT_EQ(helper->fixtureLimitReason(), NewProjectHelper::TooManyFunctions);
}

TEST_F(NewProjectHelperTest, FunctionNamesCountByExactCaseSensitiveName)
{
    makeEngine(false);
    // Names that differ from ours and from the built-in ones only by case.
    QByteArray table("EXTRA 1 = b\nintensity = i\nPAN = i\n");
    QBuffer buffer(&table);
    buffer.open(QIODevice::ReadOnly);
    engine->fixtureLibrary().loadFunctions(&buffer);
    struct Case
    {
        QStringList names;
        int expected;
    };
    const Case cases[] = {
        {{QStringLiteral("Intensity"), QStringLiteral("Pan"), QStringLiteral("Tilt")}, 32},
        {{QStringLiteral("Extra 1"), QStringLiteral("EXTRA 1")}, 34},
        {{QStringLiteral("intensity"), QStringLiteral("Intensity")}, 33},
        {{QStringLiteral("PAN"), QStringLiteral("Extra 1"), QStringLiteral("Pan")}, 34}};
    int model = 0;
    for (const Case& row : cases) {
        presetNewProjectFixtureTypes({addLibraryType(model++, row.names)});
        makeHelper();
        EXPECT_EQ(helper->countFunctions(), row.expected) << row.names.join(',').toStdString();
        helper.reset();
    }
}

TEST_F(NewProjectHelperTest, DeselectAllFixturesFinishesWithAnEmptySelectionTheNextRunStartsWith)
{
    makeEngine(false);
    presetNewProjectFixtureTypes(presetTypes(65, {QStringLiteral("Intensity")}));
    makeHelper();
    ASSERT_EQ(helper->selectedFixtureTypeCount(), 65);
    OverlayAnswer answer{QStringLiteral("Deselect all fixtures")};
    answerOverlay(answer);
    clickFinish();
    ASSERT_TRUE(answer.shown);
    EXPECT_TRUE(answer.texts.contains(QLatin1String(tooManyTypes)));
    EXPECT_EQ(helper->result(), int(QDialog::Accepted));
    EXPECT_EQ(helper->selectedFixtureTypeCount(), 0);
    EXPECT_TRUE(helper->createProjectInitialiser()->fixtureTypes.empty());
    // No fixture type is stored, so the next helper starts with none (not the defaults).
    EXPECT_EQ(storedSelection(), QStringList({QStringLiteral("None")}));
    helper.reset();
    makeHelper();
    EXPECT_EQ(helper->selectedFixtureTypeCount(), 0);
}

TEST_F(NewProjectHelperTest, ClosingTheLimitQuestionWithoutAnAnswerKeepsTheHelperOpen)
{
    makeEngine(false);
    presetNewProjectFixtureTypes(presetTypes(65, {QStringLiteral("Intensity")}));
    makeHelper();
    OverlayAnswer answer; // no button: the overlay is closed
    answerOverlay(answer);
    clickFinish();
    ASSERT_TRUE(answer.shown);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->selectedFixtureTypeCount(), 65);
    // The helper moves to the fixture type list to edit the selection.
    EXPECT_EQ(currentPage(), helper->fixtureModule()->selectPage());
}

TEST_F(NewProjectHelperTest, FinishRewritesTheSelectionAndThePreferences)
{
    makeEngine(false);
    const std::vector<FixtureModelKey> keys =
        presetTypes(3, {QStringLiteral("Intensity"), QStringLiteral("Extra 1")});
    // An older run left more entries than the selection now has.
    VersionedSettings* settings = VersionedSettings::instance();
    settings->setValue(fixturesGroup + QStringLiteral("/7"), QStringLiteral("fmk:7:99:0"));
    presetNewProjectFixtureTypes(keys);
    settings->setValue(fixturesGroup + QStringLiteral("/9"), QStringLiteral("garbage"));
    TovikPreferences& preferences = engine->preferences();
    preferences.setValue(TovikPreferences::CanvasUnits,
                         lengthUnitVariant(Zelkor::LengthUnit::Meters));
    preferences.setValue(TovikPreferences::CanvasGridVisible, true);
    preferences.setValue(TovikPreferences::CanvasGridSpacing, 250);
    makeHelper();
    // The canvas starts from the preferences.
    NewProjectCanvasPropertyModel* canvas = helper->canvasModel();
    EXPECT_EQ(canvas->units(), Zelkor::LengthUnit::Meters);
    EXPECT_TRUE(canvas->isGridVisible());
    EXPECT_EQ(canvas->gridSpacing(), 250u);
    EXPECT_EQ(canvas->size(), QSize(8000, 6000));
    // The canvas pages would change them; the values go back to the preferences on Finish.
    canvas->setUnits(Zelkor::LengthUnit::Feet);
    canvas->setGridVisible(false);
    canvas->setGridSpacing(120);
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));

    QStringList expected;
    for (const FixtureModelKey& key : keys)
        expected << GlobalFixtureModelKeys::toString(key);
    EXPECT_EQ(storedSelection(), expected);
    EXPECT_EQ(preferences.value(TovikPreferences::CanvasUnits).value<Zelkor::LengthUnit>(),
              Zelkor::LengthUnit::Feet);
    EXPECT_FALSE(preferences.value(TovikPreferences::CanvasGridVisible).toBool());
    EXPECT_EQ(preferences.value(TovikPreferences::CanvasGridSpacing).toInt(), 120);
    // A new store over the same settings reads them back.
    TovikPreferences reread;
    EXPECT_EQ(reread.value(TovikPreferences::CanvasUnits).value<Zelkor::LengthUnit>(),
              Zelkor::LengthUnit::Feet);
    EXPECT_EQ(reread.value(TovikPreferences::CanvasGridSpacing).toInt(), 120);

    const auto initialiser = helper->createProjectInitialiser();
    EXPECT_EQ(initialiser->fixtureTypes, keys);
    EXPECT_EQ(initialiser->lengthUnit, Zelkor::LengthUnit::Feet);
    EXPECT_EQ(initialiser->canvas.size, QSize(8000, 6000));
    EXPECT_FALSE(initialiser->canvas.gridVisible);
    EXPECT_EQ(initialiser->canvas.gridSpacing, 120u);
}

TEST_F(NewProjectHelperTest, BackgroundImagesFollowTheCanvasAndReachTheInitialiserInZOrder)
{
    makeEngine(false);
    makeHelper();
    NewProjectCanvasPropertyModel* canvas = helper->canvasModel();
    NewProjectBackgroundElementModel* backgrounds = helper->backgroundModel();
    EXPECT_EQ(backgrounds->canvasSize(), QSize(8000, 6000));
    canvas->setSize(QSize(4000, 2500));
    EXPECT_EQ(backgrounds->canvasSize(), QSize(4000, 2500));
    EXPECT_FALSE(canvas->fitToBackgroundAction()->isVisible());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto image = [&folder](const QString& name, int width) {
        QImage picture(width, 10, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    };
    BackgroundElement first;
    first.setImageName(image(QStringLiteral("first.png"), 20));
    first.setCropRect(QRectF(0, 0, 20, 10));
    BackgroundElement second;
    second.setImageName(image(QStringLiteral("second.png"), 30));
    second.setCropRect(QRectF(0, 0, 30, 10));
    second.setPosition(QPointF(5, 5));
    backgrounds->addElement(first);
    backgrounds->addElement(second);
    ASSERT_EQ(backgrounds->count(), 2);
    EXPECT_TRUE(canvas->fitToBackgroundAction()->isVisible());

    // The new project gets copies, bottom first, with the ids the model gave the files.
    const auto initialiser = helper->createProjectInitialiser();
    ASSERT_EQ(initialiser->backgroundImages.size(), 2u);
    EXPECT_EQ(initialiser->backgroundImages[0].getImageName(), first.getImageName());
    EXPECT_EQ(initialiser->backgroundImages[1].getImageName(), second.getImageName());
    EXPECT_EQ(initialiser->backgroundImages[1].getPosition(), QPointF(5, 5));
    EXPECT_FALSE(initialiser->backgroundImages[0].getImageId().isNull());
    EXPECT_NE(initialiser->backgroundImages[0].getImageId(),
              initialiser->backgroundImages[1].getImageId());
    EXPECT_EQ(initialiser->canvas.size, QSize(4000, 2500));

    backgrounds->clearElements();
    EXPECT_FALSE(canvas->fitToBackgroundAction()->isVisible());
}

TEST_F(NewProjectHelperTest, AUserFixtureTypeRememberedByItsUuidReachesTheInitialiserByItsKey)
{
    makeEngine(false);
    const QUuid uuid = QUuid::createUuid();
    FixtureModel type;
    type.spec().key = FixtureLibrary::unassignedCustomKey();
    type.spec().uuid = uuid;
    FixtureModelElement element;
    element.parameters[std::uint32_t(functionNumber(QStringLiteral("Extra 3")))] = Parameter();
    type.mutableElements().push_back(element);
    engine->fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    VersionedSettings::instance()->setValue(fixturesGroup + QStringLiteral("/0"), uuid.toString());
    makeHelper();
    ASSERT_EQ(helper->selectedFixtureTypeCount(), 1);
    EXPECT_EQ(helper->countFunctions(), 33);
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));
    EXPECT_EQ(storedSelection(), QStringList({uuid.toString()}));
    EXPECT_EQ(helper->createProjectInitialiser()->fixtureTypes,
              std::vector<FixtureModelKey>({FixtureLibrary::unassignedCustomKey()}));
}

TEST_F(NewProjectHelperTest, AnEditionWithTheRemoteSiteHandsOnAnUnconfiguredConnection)
{
    VersionedSettings::instance()->setValue(QStringLiteral("Cloud/DefaultPortalOrigin"),
                                            QStringLiteral("portal.test"));
    VersionedSettings::instance()->setValue(QStringLiteral("Cloud/DefaultApiDomain"),
                                            QStringLiteral("api.portal.test"));
    for (const bool remoteSite : {false, true}) {
        makeEngine(false, remoteSite);
        makeHelper();
        clickFinish();
        ASSERT_EQ(helper->result(), int(QDialog::Accepted));
        const auto initialiser = helper->createProjectInitialiser();
        EXPECT_EQ(initialiser->cloudConnection != nullptr, remoteSite);
        if (initialiser->cloudConnection) {
            EXPECT_FALSE(initialiser->cloudConnection->isConnectedToSite());
            EXPECT_TRUE(initialiser->cloudConnection->siteId().isEmpty());
            // It starts on the default portal.
            EXPECT_EQ(initialiser->cloudConnection->originDomain(), QByteArray("portal.test"));
            EXPECT_EQ(initialiser->cloudConnection->apiDomain(), "api.portal.test");
        }
        helper.reset();
        engine.reset();
    }
}

TEST_F(NewProjectHelperTest, CancelLeavesSettingsAndPreferencesAlone)
{
    makeEngine(false);
    const std::vector<FixtureModelKey> keys = presetTypes(2, {QStringLiteral("Intensity")});
    presetNewProjectFixtureTypes(keys);
    makeHelper();
    helper->canvasModel()->setGridSpacing(333);
    helper->fixtureSelection()->clear();
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(helper->result(), int(QDialog::Rejected));
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(storedSelection().size(), 2);
    EXPECT_EQ(engine->preferences().value(TovikPreferences::CanvasGridSpacing).toInt(), 100);
}

// The initialiser made into a project by the project layer, read back from the database.
class NewProjectHelperProject : public NewProjectHelperTest
{
protected:
    void createProject(const TovikProjectInitialiser& initialiser)
    {
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        SilentNewProjectOperations operations;
        Archive::EditTransaction transaction(dbId);
        ensureProjectDefaults(dbId, *edition, [] { return 7u; });
        applyNewProjectChoices(dbId, initialiser, *edition, engine->fixtureLibrary(),
                               engine->preferences(), &operations);
        transaction.commit();
    }

    Archive::ConstObjectPtr<ProjectProperties> properties() const
    {
        return Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId,
                                                                dbId);
    }
};

// The built-in library beside the program: three generic types checked by clicks on the fixture
// type list become the new project's three fixture models, and the next run starts with them.
TEST_F(NewProjectHelperProject, ThreeGenericTypesCheckedInTheListBecomeTheProjectsModels)
{
    struct BuiltLibrary
    {
        BuiltLibrary() { ApplicationPlatform::setApplicationFolder(builtProgramFolder()); }
        ~BuiltLibrary() { ApplicationPlatform::setApplicationFolder(QString()); }
    } builtLibrary;
    // The library's tree model, as the application installs it.
    registerItemModelEngineServices();
    makeEngine(false);
    presetNewProjectFixtureTypes({});
    makeHelper();
    clickNext();
    FixtureModelHelperModule* module = helper->fixtureModule();
    ASSERT_EQ(currentPage(), module->selectPage());
    module->selectPage()->segments()->clickSegment(1);
    QApplication::processEvents();
    QListView* list = module->selectPage()->genericView()->list();
    const QModelIndex root = list->rootIndex();
    ASSERT_GE(list->model()->rowCount(root), 3);
    std::set<std::uint32_t> chosen;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = list->model()->index(row, 0, root);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(), Qt::Checked) << row;
        chosen.insert(GlobalFixtureModelKeys::keyFromVariant(index.data(258)).value());
    }
    ASSERT_EQ(helper->selectedFixtureTypeCount(), 3);
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::CanvasPage));
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));

    createProject(*helper->createProjectInitialiser());
    std::set<std::uint32_t> models;
    Archive::ObjectIterator<FixtureModel> it(dbId);
    while (it.next())
        models.insert(it.get()->spec().key.value());
    EXPECT_EQ(models, chosen);

    helper.reset();
    makeHelper();
    std::set<std::uint32_t> remembered;
    for (const GlobalFixtureModelKey& key :
         helper->fixtureSelection()->keysWithFlags(FixtureModelHelperModel::Added))
        remembered.insert(std::get<FixtureModelKey>(key).value());
    EXPECT_EQ(remembered, chosen);
}

TEST_F(NewProjectHelperProject, TheProjectHoldsTheTypedProfileAndLocation)
{
    makeEngine(true);
    presetNewProjectFixtureTypes({});
    makeHelper();
    typeProfile(QStringLiteral("Atrium"), QStringLiteral("J. Doe"), QStringLiteral("Two floors"));
    clickNext();
    passFixturePage();
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationMenuPage));
    clickLocationOption(SetLocationHelperMenuPage::ChooseCity);
    chooseCity(QStringLiteral("LON"));
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    clickNext();
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ControllerPage));
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));

    createProject(*helper->createProjectInitialiser());
    const auto stored = properties();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getUserName(), QStringLiteral("Atrium"));
    EXPECT_EQ(stored->getAuthor(), QStringLiteral("J. Doe"));
    EXPECT_EQ(stored->getProjectProfile().notes, QStringLiteral("Two floors"));
    const LocationData& location = stored->getLocationData();
    EXPECT_EQ(location.latitude, londonLatitude);
    EXPECT_EQ(location.longitude, londonLongitude);
    EXPECT_EQ(location.utcOffset, 0);
    EXPECT_EQ(location.zoneText, QStringLiteral("EU"));
    EXPECT_TRUE(location.flag);
    EXPECT_EQ(location.daylightSavingStart, location_doubles::euRules().start);
    EXPECT_EQ(location.daylightSavingEnd, location_doubles::euRules().end);

    // No controller chosen: one controller with no serial and the value 0.
    Archive::ObjectIterator<Controller> controllers(dbId);
    ASSERT_TRUE(controllers.next());
    EXPECT_TRUE(controllers.get()->serialNumber(0).isEmpty());
    EXPECT_EQ(controllers.get()->capacity(), 0u);
    EXPECT_FALSE(controllers.next());
}

TEST_F(NewProjectHelperProject, AHalfTypedCustomLocationLeftByBackGivesTheProjectNone)
{
    makeEngine(true);
    presetNewProjectFixtureTypes({});
    makeHelper();
    clickNext();
    passFixturePage();
    clickLocationOption(SetLocationHelperMenuPage::EditLocation);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::LocationPage));
    auto* latitude = helper->page(NewProjectHelper::LocationPage)
                         ->findChild<GeoCoordEditWidget*>(QStringLiteral("latitudeEditor"));
    ASSERT_NE(latitude, nullptr);
    QTest::mouseClick(latitude->widget(), Qt::LeftButton);
    QTest::keyClicks(latitude->widget(), QStringLiteral("51.5"));
    QTest::keyClick(latitude->widget(), Qt::Key_Tab);
    ASSERT_EQ(helper->locationModel()->locationData().latitude, GeoCoord(0, 51, 30, 0));
    // Without a longitude the page cannot go on, but the user can leave it by Back.
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    // Back past the canvas and the fixture type list to the profile.
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(currentId(), std::optional<HelperPageId>(NewProjectHelper::ProfilePage));
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));

    // Half a location is no location: the project starts with none.
    const auto initialiser = helper->createProjectInitialiser();
    EXPECT_EQ(initialiser->location, LocationData());
    createProject(*initialiser);
    ASSERT_TRUE(properties());
    EXPECT_EQ(properties()->getLocationData(), LocationData());
}

TEST_F(NewProjectHelperProject, TextsStillBeingTypedWhenFinishIsClickedReachTheProject)
{
    makeEngine(false);
    presetNewProjectFixtureTypes({});
    // The last field typed into still has the focus when Finish is clicked.
    for (const int last : {0, 1, 2}) {
        makeHelper();
        QApplication::setActiveWindow(helper.get());
        auto* page = static_cast<QWidget*>(helper->page(NewProjectHelper::ProfilePage));
        const QList<QLineEdit*> lines = page->findChildren<QLineEdit*>();
        ASSERT_GE(lines.size(), 2);
        auto* notes = page->findChild<QTextEdit*>();
        ASSERT_NE(notes, nullptr);
        QWidget* fields[] = {lines[0], lines[1], notes};
        const QString texts[] = {QStringLiteral("Lobby"), QStringLiteral("Ann"),
                                 QStringLiteral("North wing")};
        for (int field = 0; field <= last; ++field) {
            QTest::mouseClick(fields[field], Qt::LeftButton);
            QTest::keyClicks(fields[field], texts[field]);
        }
        clickFinish();
        ASSERT_EQ(helper->result(), int(QDialog::Accepted));
        const auto initialiser = helper->createProjectInitialiser();
        EXPECT_EQ(initialiser->details.name, texts[0]) << last;
        EXPECT_EQ(initialiser->details.author, last >= 1 ? texts[1] : QString()) << last;
        EXPECT_EQ(initialiser->details.notes, last >= 2 ? texts[2] : QString()) << last;
        helper.reset();
    }
}

TEST_F(NewProjectHelperProject, ATenThousandCharacterNameTypedIntoThePageIsStoredWhole)
{
    makeEngine(false);
    presetNewProjectFixtureTypes({});
    makeHelper();
    const QString longName(10000, QLatin1Char('w'));
    typeProfile(longName, QString(), QString());
    clickFinish();
    ASSERT_EQ(helper->result(), int(QDialog::Accepted));
    createProject(*helper->createProjectInitialiser());
    ASSERT_TRUE(properties());
    EXPECT_EQ(properties()->getUserName(), longName);
    EXPECT_TRUE(properties()->getAuthor().isEmpty());
}

TEST_F(NewProjectHelperProject, HostileNamesAreStoredAsTypedWithLineFeedsAsBlanks)
{
    makeEngine(false);
    presetNewProjectFixtureTypes({});
    const QString longName(10000, QLatin1Char('n'));
    const QString control = QStringLiteral("a\tb\x01"
                                           "c\nd\re");
    const QString notes = QStringLiteral("line 1\nline 2\x7f");
    struct Case
    {
        QString name;
        QString author;
        QString storedName;
        QString storedAuthor;
    };
    const Case cases[] = {{longName, QString(), longName, QString()},
                          {control, control,
                           QStringLiteral("a\tb\x01"
                                          "c d\re"),
                           QStringLiteral("a\tb\x01"
                                          "c d\re")},
                          {QString(), QStringLiteral("x\ny"), QString(), QStringLiteral("x y")}};
    for (const Case& row : cases) {
        makeHelper();
        ProjectProfile profile;
        profile.userName = row.name;
        profile.author = row.author;
        profile.notes = notes;
        helper->profileModel()->setProfile(profile);
        clickFinish();
        ASSERT_EQ(helper->result(), int(QDialog::Accepted));
        createProject(*helper->createProjectInitialiser());
        const auto stored = properties();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->getUserName(), row.storedName);
        EXPECT_EQ(stored->getAuthor(), row.storedAuthor);
        EXPECT_EQ(stored->getProjectProfile().notes, notes);
        Archive::Database::destroy(dbId);
        dbId = -1;
        helper.reset();
    }
}

} // namespace
