// "Configure Device Interface": the guided dialog that sets the theme, skins, pages and settings
// of touch stations, for stations that exist or for a device it creates first. Its pages show
// and change three working objects (page and theme coordinators, station property model) that
// it makes when it starts and that write to the project when it finishes, inside its undo scope.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/interface/touch_types.h"
#include "model/space_location.h"
#include "model/station_model.h"

#include "zelkor_core/containers/bitvector.h"

#include <memory>
#include <optional>

class ConfigureFixturePagesPage;
class PageModelCoordinator;
class SelectProjectPagesPage;
class SelectSkinForTagPage;
class SelectThemePage;
class SetDefaultSkinPage;
class SetSkinMainPage;
class StationSettingsPage;
class ThemeModelCoordinator;
class TouchStationPropertyModel;
class TovikAppEngine;

class ConfigureTouchStationHelper : public HelperWidget
{
    Q_OBJECT
public:
    enum PageId : HelperPageId {
        SelectThemePageId = 0,
        SetSkinMainPageId = 1,
        ConfigureFixturePagesPageId = 2,
        SelectProjectPagesPageId = 3,
        WelcomeOptionsPageId = 4,
        TagSettingsPageId = 5,
        RenameProjectPagesPageId = 6,
        StationSettingsPageId = 7,
        SelectTagsetPageId = 8,
        SetDefaultSkinPageId = 9,
        SelectSkinForTagPageId = 10,
    };

    static std::unique_ptr<ConfigureTouchStationHelper>
    createForStations(const bitvector& stations, TovikAppEngine& engine, QWidget* parent);
    static std::unique_ptr<ConfigureTouchStationHelper>
    createForNewDevice(const StationModel& model, const SpaceLocation& placement,
                       TovikAppEngine& engine, QWidget* parent);

    ConfigureTouchStationHelper(const bitvector& stations, TovikAppEngine& engine, QWidget* parent);
    ~ConfigureTouchStationHelper() override;

    const bitvector& stations() const { return m_stations; }
    PageModelCoordinator* pageCoordinator() const { return m_pageCoordinator; }
    ThemeModelCoordinator* themeCoordinator() const { return m_themeCoordinator; }
    TouchStationPropertyModel* propertyModel() const { return m_propertyModel; }

    bool initialise();
    bool start() override;
    void onNext(HelperPageId current) override;
    bool canFinish() override;
    bool canCancel() override;
    void retranslate() override;

public slots:
    void showPageSettings(Touch::PageTemplateType type);

protected:
    bool event(QEvent* event) override;

private:
    bool isForNewDevice() const;
    void createPages();
    void createSelectProjectPages();
    void createRenameProjectPagesPage();
    void createWelcomeOptionsPage();
    void createTagSettingsPage();
    void addHelperPage(HelperPageId id, HelperPage* page, int mask, bool detour);
    void returnToProjectPagesOnClose(HelperPage* page);
    void initialiseCheckpoints();
    std::uint32_t createNewDevice();
    void deselectStation(std::uint32_t stationId);

    TovikAppEngine& m_engine;
    std::optional<SpaceLocation> m_newDevicePlacement;
    std::optional<StationModel> m_stationModel;
    bitvector m_stations;
    SelectProjectPagesPage* m_selectProjectPagesPage = nullptr;
    PageModelCoordinator* m_pageCoordinator = nullptr;
    ThemeModelCoordinator* m_themeCoordinator = nullptr;
    TouchStationPropertyModel* m_propertyModel = nullptr;
    SelectThemePage* m_selectThemePage = nullptr;
    SetSkinMainPage* m_setSkinMainPage = nullptr;
    SetDefaultSkinPage* m_setDefaultSkinPage = nullptr;
    SelectSkinForTagPage* m_selectSkinForTagPage = nullptr;
    ConfigureFixturePagesPage* m_configureFixturePagesPage = nullptr;
    StationSettingsPage* m_stationSettingsPage = nullptr;
};
