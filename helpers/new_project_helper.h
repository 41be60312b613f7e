// "Create a new project": the guided dialog that collects what a new project starts with (its
// profile, its fixture types, its canvas, the installation's location and the controller it runs
// on), starting from the fixture types remembered for new projects and the canvas defaults of
// the preferences. It edits no project: everything lives in models of its own. After a successful
// exec the application turns them into one TovikProjectInitialiser (createProjectInitialiser).
// The only lasting effects of a finished run are settings: the fixture selection under
// "NewProject/Fixtures/" and the three new-project canvas preferences.
//
// Pages: 0 profile, the fixture library module's pages (its type list follows the profile), 1 to
// 5 canvas and background images, 7 location menu, 8 city list, 9 location, 10 controller; the
// location pages exist only while the flavour's GUI feature "Scheduling" is not off.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/gui_features.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class ChooseCityHelperPage;
class CloudConnection;
class CloudConnectionHelperModule;
class CloudDeviceDiscovery;
class FixtureModelHelperModel;
class FixtureModelHelperModule;
class LocationData;
class LocationPropertiesHelperPage;
class LocationPropertyModel;
class BackgroundElementPropertyModel;
class EditBackgroundElementScene;
class HelperPage;
class NewProjectBackgroundElementModel;
class NewProjectCanvasPropertyModel;
class NewProjectControllerPage;
class NodeKey;
class PrepareControllerHelperModule;
class ProjectProfilePropertiesPage;
class ProjectProfilePropertyModel;
class SetLocationHelperMenuPage;
class TovikAppEngine;
class TovikProjectInitialiser;

class NewProjectHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId {
        ProfilePage = 0,
        CanvasPage = 1,
        BackgroundsPage = 2,
        BrowsePage = 3,
        ScalePage = 4,
        ClipPage = 5,
        LocationMenuPage = 7,
        CityPage = 8,
        LocationPage = 9,
        ControllerPage = 10
    };
    // Why the fixture selection cannot make a project: too many function names (2), too many
    // fixture types (1) or both (3).
    enum FixtureLimitReason { NoLimitReason = 0, TooManyTypes = 1, TooManyFunctions = 2, Both = 3 };

    static constexpr int maximumFixtureTypes = 64;
    static constexpr int maximumFunctions = 64;
    // Function names a project may use beyond the built-in ones.
    static constexpr int reservedFunctionCount = 32;

    NewProjectHelper(TovikAppEngine& engine, QWidget* parent);
    ~NewProjectHelper() override;

    // Called once after a successful exec.
    std::unique_ptr<TovikProjectInitialiser> createProjectInitialiser() const;

    ProjectProfilePropertyModel* profileModel() const { return m_profileModel; }
    // Null without the location pages.
    LocationPropertyModel* locationModel() const { return m_locationModel; }
    FixtureModelHelperModel* fixtureSelection() const { return m_fixtureSelection; }
    FixtureModelHelperModule* fixtureModule() const { return m_fixtureModule; }
    NewProjectControllerPage* controllerPage() const { return m_controllerPage; }
    // The pages that make the chosen controller usable; null without controller connections.
    PrepareControllerHelperModule* prepareModule() const { return m_prepareModule; }
    // The remote-site steps of the controller page's remote-site card; null while the remote-site
    // feature is off.
    CloudConnectionHelperModule* cloudModule() const { return m_cloudModule; }
    const std::shared_ptr<CloudConnection>& cloudConnection() const { return m_cloudConnection; }
    CloudDeviceDiscovery* cloudDiscovery() const { return m_cloudDiscovery.get(); }
    const GuiFeatures& features() const { return m_features; }
    const QString& controllerSerial() const { return m_controllerSerial; }
    std::uint32_t controllerValue() const { return m_controllerValue; }

    // The canvas of the new project, starting from the preferences' unit, grid and spacing.
    NewProjectCanvasPropertyModel* canvasModel() const { return m_canvasModel; }
    NewProjectBackgroundElementModel* backgroundModel() const { return m_backgroundModel; }

    // 32 plus the distinct names of the functions the selected library types use, less the
    // built-in function names; types the library lacks add nothing.
    int countFunctions() const;
    int selectedFixtureTypeCount() const;
    FixtureLimitReason fixtureLimitReason() const;

    void retranslate() override;
    QString finishButtonText() const override;
    void onNext(HelperPageId current) override;
    HelperNavigationMask enabledNavigation() const override;
    bool canFinish() override;
    bool canCancel() override;
    void styleChanged() override;

    BackgroundElementPropertyModel* backgroundPropertyModel() const { return m_propertyModel; }
    EditBackgroundElementScene* editScene() const { return m_editScene; }

private:
    void createProfilePage();
    void createFixtureModelModule();
    void createCanvasPages();
    void onBackgroundEditStarted();
    void showBackgroundsPage();
    void onPageChanged(HelperPageId id);
    HelperPageId currentPageId() const;
    void createLocationPages();
    void createControllerPages();
    void createCloudConnectionModule();
    void onCloudConnectionConfigured();
    void initialiseCheckpoints();
    void loadCanvasDefaults();
    void saveCanvasDefaults() const;

    bool hasLocationPages() const { return m_locationMenuPage != nullptr; }
    void showLocationPage(const QVariant& option);
    void onCitySelected(const LocationData& location);
    void onDeviceChanged(const NodeKey& key);
    bool askFixtureLimit(FixtureLimitReason reason);
    bool checkController();
    // The controller page offers Next into the preparation while the chosen controller needs it.
    void onPrepareValidityChanged();
    void updateControllerButtons();

    TovikAppEngine& m_engine;
    ProjectProfilePropertiesPage* m_profilePage = nullptr;
    ProjectProfilePropertyModel* m_profileModel = nullptr;
    FixtureModelHelperModule* m_fixtureModule = nullptr;
    // The module's selection.
    FixtureModelHelperModel* m_fixtureSelection = nullptr;
    NewProjectBackgroundElementModel* m_backgroundModel = nullptr;
    BackgroundElementPropertyModel* m_propertyModel = nullptr;
    EditBackgroundElementScene* m_editScene = nullptr;
    HelperPage* m_canvasPage = nullptr;
    NewProjectCanvasPropertyModel* m_canvasModel = nullptr;
    SetLocationHelperMenuPage* m_locationMenuPage = nullptr;
    LocationPropertyModel* m_locationModel = nullptr;
    ChooseCityHelperPage* m_cityPage = nullptr;
    LocationPropertiesHelperPage* m_locationPage = nullptr;
    NewProjectControllerPage* m_controllerPage = nullptr;
    PrepareControllerHelperModule* m_prepareModule = nullptr;
    std::shared_ptr<CloudConnection> m_cloudConnection;
    CloudConnectionHelperModule* m_cloudModule = nullptr;
    std::unique_ptr<CloudDeviceDiscovery> m_cloudDiscovery;
    QString m_controllerSerial;
    std::uint32_t m_controllerValue = 0;
    GuiFeatures m_features;
};
