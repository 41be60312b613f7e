// The configure-remote-device helper's pages: the start page with the device's readiness text;
// the menu with the Network card and, for touch stations, the Display card (disabled with a
// warning when the device runs other firmware or sits on another network), each with its
// current settings as detail; and the display page that edits a touch station's orientation,
// brightness levels and time-outs and sends them on Commit.
#pragma once

#include "helpers/configure_remote_device_helper.h"
#include "helpers/device_readiness_chain.h"

#include "model/display_settings.h"
#include "model/node_network_settings.h"

#include "widgets/util/helper/helper_page.h"

#include <memory>

class CardButton;
class ConfigureRemoteDeviceHelperModel;
class NodeWatcher;
class QLabel;
class QSpinBox;
class RemoteDeviceEditor;
class TovikHeaderLabel;
class TovikSegmentedControl;
class ZelkorSlider;

class ConfigureRemoteDeviceStartPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureRemoteDeviceStartPage(QWidget* helper, NodeWatcher& watcher);
    ~ConfigureRemoteDeviceStartPage() override;

    void retranslate() override;
    TovikHeaderLabel* header() const { return m_header; }

private:
    void updateStatus();

    NodeWatcher& m_watcher;
    DeviceReadinessChain m_chain;
    TovikHeaderLabel* m_header;
};

class ConfigureRemoteDeviceMenuPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureRemoteDeviceMenuPage(QWidget* helper, ConfigureRemoteDeviceHelperModel& model);
    ~ConfigureRemoteDeviceMenuPage() override;

    void enter() override;
    void retranslate() override;

    CardButton* networkCard() const { return m_network; }
    // Null for devices other than touch stations.
    CardButton* displayCard() const { return m_display; }
    QLabel* warningLabel() const { return m_warning; }

    // "Automatic", or the address and prefix length.
    static QString networkText(const NodeNetworkSettings& settings);
    // "Invalid settings", or the orientation and the normal brightness in percent.
    static QString displayText(const DisplaySettings& settings);

signals:
    void pageSelected(ConfigureRemoteDeviceHelper::Page page);

private:
    void refresh();
    void updateWarning();
    void updateDescriptions();

    ConfigureRemoteDeviceHelperModel& m_model;
    CardButton* m_network;
    QLabel* m_warning = nullptr;
    CardButton* m_display = nullptr;
};

class ConfigureStationDisplayPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureStationDisplayPage(QWidget* helper, RemoteDeviceEditor& editor);
    ~ConfigureStationDisplayPage() override;

    void enter() override;
    bool isValid() const override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    TovikSegmentedControl* orientation() const { return m_orientation; }
    ZelkorSlider* normalBrightness() const { return m_normal; }
    ZelkorSlider* inactiveBrightness() const { return m_inactive; }
    QSpinBox* inactiveTimeout() const { return m_inactiveTimeout; }
    QSpinBox* offTimeout() const { return m_offTimeout; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void onNormalChanged(int value);
    void onInactiveChanged(int value);
    void changed();
    void dropMessage();

    RemoteDeviceEditor& m_editor;
    QLabel* m_title;
    QLabel* m_labels[4];
    QLabel* m_offLabel = nullptr;
    TovikSegmentedControl* m_orientation;
    ZelkorSlider* m_normal;
    QSpinBox* m_inactiveTimeout;
    ZelkorSlider* m_inactive;
    QSpinBox* m_offTimeout;
    bool m_filling = false;
    std::unique_ptr<FutureVariant> m_message;
};
