// The properties page of a selected remote device (context Devices): the device form (name,
// number, type, serial number, the network details of a single device, firmware marked while
// it is not current, hold last look for a MUV G4) with Change device... and Reload firmware...
// as buttons, and, for the devices of touch stations, the station form under it (space, X and Y
// within the canvas, mobile pairing, simulated orientation). The tool bar carries the station
// actions, the device actions and Delete. It stands in for the dedicated device panel.
#pragma once

#include <QWidget>

#include <vector>

class AbstractPropertyModel;
class PropertyModelFormWidget;
class QAction;
struct PropertiesPage;

class DevicePropertiesPage : public QWidget
{
    Q_OBJECT
public:
    DevicePropertiesPage(AbstractPropertyModel* devices, AbstractPropertyModel* stations,
                         QWidget* parent = nullptr);
    ~DevicePropertiesPage() override;

    // The page for the properties panel, with the tool bar's actions.
    static PropertiesPage page(AbstractPropertyModel* devices, AbstractPropertyModel* stations);
    // The station form alone (space, X, Y within the canvas, pairing, orientation), for the
    // device panels that embed it.
    static PropertyModelFormWidget* createStationForm(AbstractPropertyModel* stations,
                                                      QWidget* parent);
    // The tool bar of a device page: the station actions, the device actions, then Delete.
    static std::vector<QAction*> leadingActions(AbstractPropertyModel* devices,
                                                AbstractPropertyModel* stations);
    static std::vector<QAction*> trailingActions(AbstractPropertyModel* devices);

    PropertyModelFormWidget* deviceForm() const { return m_deviceForm; }
    PropertyModelFormWidget* stationForm() const { return m_stationForm; }
    std::vector<QAction*> leadingActions() const;
    std::vector<QAction*> trailingActions() const;

private:
    void followType();
    void markFirmware();

    AbstractPropertyModel* m_devices;
    AbstractPropertyModel* m_stations;
    PropertyModelFormWidget* m_deviceForm;
    PropertyModelFormWidget* m_stationForm;
};
