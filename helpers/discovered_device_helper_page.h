// The device list page of the device helpers: the controllers and remote devices discovery
// knows, as cards with a check mark (at most one device checked), their state, a beacon button
// and optionally a configure button, and optionally a card that leads to finding a device by
// address. The page reads the engine's discovered devices through a checkable filter model of
// its own; showing or hiding it puts out any beacon. Helpers read the chosen device from
// `deviceChanged`; the controller list and the assign pages derive from it.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include "model/node_key.h"

#include <QString>

#include <cstdint>
#include <vector>

class CardButton;
class CheckableDeviceModel;
class CheckedDeviceItemDelegate;
class NodeBeacon;
class NodeControllerAccess;
class TovikAppEngine;

class DiscoveredDeviceHelperPage : public HelperListPage
{
    Q_OBJECT

public:
    DiscoveredDeviceHelperPage(QWidget* helper, TovikAppEngine& engine);
    ~DiscoveredDeviceHelperPage() override;

    // Lists only these device types; the same set again changes nothing.
    void setDeviceTypes(const std::vector<std::uint8_t>& types);
    // Lists only devices whose number wheel shows it; the same number again changes nothing.
    void setDeviceNumber(int number);
    // Off: devices reached through a direct-connect address are hidden.
    void setShowDirectConnections(bool show);
    // Checks the device when its type is listed and it is not the checked one.
    void setCheckedDevice(const NodeKey& key);
    NodeKey checkedDevice() const;

    int deviceCount() const;
    QModelIndex deviceIndex(int row) const;
    // The empty key for a row that does not exist.
    NodeKey deviceKeyAt(int row) const;

    // Adds, once, the card "Find %1 using IP address or hostname" at the end of the page.
    void enableFindDevice();
    CardButton* findDeviceButton() const { return m_findDevice; }

    CheckableDeviceModel* deviceModel() const { return m_model; }
    CheckedDeviceItemDelegate* delegate() const { return m_delegate; }
    // Null when the engine has no beacon.
    NodeBeacon* beacon() const { return m_beacon; }

    // The word for %1 in the page's texts; "device" here.
    virtual QString deviceTypeName() const;
    virtual void updateTitle();
    virtual void updateContent();

    void retranslate() override;
    void updateStyle() override;

signals:
    void deviceChanged(NodeKey nodeKey);
    void findDeviceRequested();
    void deviceConfigurationRequested(NodeKey nodeKey);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    TovikAppEngine& engine() const { return m_engine; }

private:
    void updateFindDeviceTexts();
    void switchOffBeacon();
    void onListChanged();

    TovikAppEngine& m_engine;
    NodeBeacon* m_beacon = nullptr;
    CheckableDeviceModel* m_model = nullptr;
    CheckedDeviceItemDelegate* m_delegate = nullptr;
    CardButton* m_findDevice = nullptr;
};
