// The property model behind the device panel of the selected stations (touch panels and the
// touch app on the plan): where they stand (space, X, Y), whether a panel lets a mobile device
// pair with it, and the orientation in which its interface is simulated, which can follow the
// orientation the physical panel reports on the network. It owns two actions: edit the
// interface (the touch station configuration wizard) and preview it in a window. Engine member
// 48 owns the one instance and drives it from the selection, the stations and remote-devices
// arrays, activation, theme, language and the node signals. Main thread only.
#pragma once

#include "property_models/station_device_summary.h"
#include "property_models/station_selection_summary.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>
#include <QSize>

#include <array>
#include <memory>

class IdChangeSet;
class QAction;
class SpaceFilterModel;
class TovikAppEngine;

Q_DECLARE_METATYPE(Touch::Orientation)

class StationPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        ModelClass = 0,
        Space = 1,
        X = 2,
        Y = 3,
        CanvasSize = 4,
        AllowMobilePairing = 5,
        Orientation = 6,
        UsePhysicalOrientation = 7
    };
    enum Action { EditInterface = 0, PreviewInterface = 1, ActionCount = 2 };

    explicit StationPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~StationPropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    bool offsetValue(int propertyId, const QVariant& delta) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    // The spaces the selected stations can stand in; item data role 257 holds the space id.
    // Null while the engine has no space model or geometry cache.
    SpaceFilterModel* spaceFilterModel() const { return m_spaceFilter; }
    void setIcons();

    // The engine's hooks.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onStationsChanged();
    // The node signals and the commits of the remote-devices array.
    void updateDeviceState();
    void updateCanvasSize();
    void update();

    const StationSelectionSummary& summary() const { return m_summary; }
    const StationDeviceSummary& deviceSummary() const { return m_devices; }

private:
    void createActions();
    void connectNodeSignals();
    void refresh(const bitvector& stations);
    void updateDeviceState(const bitvector& stations);
    void updateActions();
    void triggerEditInterface();
    void triggerPreviewInterface();
    QVariant orientationValue() const;
    Flags orientationFlags() const;
    const bitvector& selection(std::uint32_t arrayId) const;
    template <class Command> bool push(std::unique_ptr<Command> command);
    bool setSpace(const QVariant& value);
    bool setCoordinate(int propertyId, const QVariant& value);
    bool setOrientation(const QVariant& value);

    TovikAppEngine& m_engine;
    StationSelectionSummary m_summary;
    StationDeviceSummary m_devices;
    QSize m_canvasSize{-1, -1};
    std::array<QAction*, ActionCount> m_actions{};
    // Whether the selected stations stand in one space (what "Edit interface..." waits for).
    bool m_oneSpace = false;
    SpaceFilterModel* m_spaceFilter = nullptr;
};
