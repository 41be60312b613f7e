// The window of one simulated touch station: the device toolbar above the device view, in
// which the station's touch interface runs over the station's simulated channel. It opens on
// "Loading preview..." and shows the interface a second later. The simulated stations manager
// opens one per station and reloads it when the project changes.
#pragma once

#include "touch/base/project_data.h"

#include "model/interface/touch_types.h"

#include "archive/object_base.h"

#include <QWidget>

#include <memory>
#include <optional>

class DeviceSimulationView;
class QAbstractItemModel;
class QScreen;
class StationSimulationDeviceTypeWidget;
class TovikAppEngine;
class TouchStation;
struct DeviceScreenProperties;

namespace Touch {
class AbstractCommsInterface;
class AppEngine;
class SceneObjectModel;
class ScheduleCommsInterface;
} // namespace Touch

class StationSimulationWidget : public QWidget
{
    Q_OBJECT

public:
    // The station must exist. Both channels are the station's one simulated channel.
    StationSimulationWidget(Archive::ObjectId station,
                            std::shared_ptr<Touch::AbstractCommsInterface> comms,
                            std::shared_ptr<Touch::ScheduleCommsInterface> schedule,
                            QAbstractItemModel* deviceTypes, TovikAppEngine& engine);
    ~StationSimulationWidget() override;

    Archive::ObjectId stationId() const { return m_station; }
    bool loadProject();
    void reloadProject();
    Touch::SceneObjectModel* sceneObjectModel() const;
    void updateTouchModels(const std::vector<Touch::TagSetEntry>& tagSets,
                           const Touch::IdBits& visibleTagSets);

    StationSimulationDeviceTypeWidget* toolbar() const { return m_toolbar; }
    DeviceSimulationView* view() const { return m_view; }
    Touch::AppEngine* touchEngine() const { return m_touch.get(); }

signals:
    void projectLoaded();
    void projectUnloaded();

private:
    // The monitor of the window this one was opened from, else the primary one.
    QScreen* openingScreen() const;
    // The room the window takes around the device view: its frame and the tool bar.
    QSize surroundings() const;
    // Where the window opens on the monitor: over its opener, wholly inside the available area.
    QPoint openingPosition(const QScreen& screen) const;
    // Moves the shown window back inside its monitor's available area when it reaches past it.
    void keepOnScreen();
    void applySimulationSettings(const TouchStation& station);
    void followSimulatedClock(TovikAppEngine& engine);
    std::optional<Touch::Orientation> physicalOrientation(const TouchStation& station) const;
    void onDeviceTypeChanged(const DeviceScreenProperties& screen);
    void onOrientationChanged(Touch::Orientation orientation);
    void showStandardDevice(bool standard);

    Archive::ObjectId m_station;
    std::optional<Touch::Orientation> m_physicalOrientation;
    StationSimulationDeviceTypeWidget* m_toolbar;
    DeviceSimulationView* m_view;
    TovikAppEngine& m_engine;
    std::unique_ptr<Touch::AppEngine> m_touch;
};
