// The toolbar of a simulated touch station's window: the device to simulate (the mobile
// devices, then the station's own model) and the "Rotate" action; it reports the chosen
// device's screen and the orientation. The station simulation window holds one.
#pragma once

#include "models/device_screen_properties.h"

#include "model/interface/touch_types.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QToolBar>

#include <memory>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QDoubleSpinBox;
class QEvent;
class QLabel;
class QSpinBox;
class StationModel;
class StationSimulationDeviceTypeModel;

class StationSimulationDeviceTypeWidget : public TranslatableWidget<QToolBar>
{
    Q_OBJECT

public:
    // The device list (the device library's model) is not owned.
    explicit StationSimulationDeviceTypeWidget(QAbstractItemModel* deviceTypes,
                                               QWidget* parent = nullptr);
    ~StationSimulationDeviceTypeWidget() override;

    void retranslate() override;
    // Offers the station's own model after the mobile devices and chooses it when it was offered.
    void selectStationModel(const StationModel& model);
    void setOrientation(Touch::Orientation orientation);
    void setRotationLocked(bool locked);
    const DeviceScreenProperties& screenProperties() const { return m_screen; }
    bool isStandardDevice() const { return m_standardDevice; }
    Touch::Orientation orientation() const { return m_orientation; }
    QAction* rotateAction() const { return m_rotate; }
    QComboBox* deviceBox() const { return m_device; }

signals:
    void deviceTypeChanged(const DeviceScreenProperties& screen);
    void orientationChanged(Touch::Orientation orientation);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateIcons();
    void updateDisplay();
    void commit();
    void rotate();

    bool m_rotationLocked = false;
    std::unique_ptr<StationSimulationDeviceTypeModel> m_deviceTypes;
    DeviceScreenProperties m_screen;
    bool m_standardDevice = false;
    Touch::Orientation m_orientation = Touch::Orientation::Unspecified;
    QLabel* m_deviceLabel;
    QComboBox* m_device;
    QLabel* m_sizeLabel;
    QDoubleSpinBox* m_size;
    QLabel* m_widthLabel;
    QSpinBox* m_width;
    QLabel* m_heightLabel;
    QSpinBox* m_height;
    QAction* m_commit;
    QAction* m_rotate;
};
