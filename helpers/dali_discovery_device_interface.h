// The DALI discovery wizard's hardware side over the application's DALI controller (engine
// member 29) and the controller connections (member 28): it follows whether the controller that
// carries the selected interface is ready, names the interface, runs the controller's discovery,
// addressing, readdressing and clash resolution as blocking calls (nested event loops that turn
// the controller's progress into the progress handler's) and owns the highlight buffer of the 64
// short addresses with the ballast highlighter over it. Main thread only.
#pragma once

#include "helpers/abstract_dali_discovery_device_interface.h"

#include "network/node_watcher.h"

#include <QMetaObject>

#include <cstdint>
#include <functional>

class DaliController;
class TovikAppEngine;

class DaliDiscoveryDeviceInterface : public AbstractDaliDiscoveryDeviceInterface
{
    Q_OBJECT

public:
    // The pauses of the runs: the highlighter's release before each run, the watchdog of the
    // discovery and that of the addressing runs.
    static constexpr int settleMilliseconds = 200;
    static constexpr int discoveryWatchdogMilliseconds = 5000;
    static constexpr int addressingWatchdogMilliseconds = 15000;

    explicit DaliDiscoveryDeviceInterface(TovikAppEngine& engine);
    ~DaliDiscoveryDeviceInterface() override;

    // Binds to one DALI interface; call once before use.
    void setInterface(uint interfaceId);

    NodeWatcher* nodeWatcher() override { return &m_watcher; }
    QString interfaceName() const override;
    bool isAuthenticated() const override;
    bool isDeviceReady() const override { return m_deviceReady; }
    int controllerState() const override;
    void discover(ProgressHandler& progress) override;
    void moveBallast(uint from, uint to) override;
    void resolveClash(uint address, ProgressHandler& progress) override;
    void addressBallasts(ProgressHandler& progress) override;
    void readdressAllBallasts(ProgressHandler& progress) override;
    DaliBallastModel* ballastModel() override;
    ChannelHighlightBuffer* highlightBuffer() override { return m_buffer; }
    DaliBallastHighlighter* highlighter() override { return m_highlighter; }

    DaliController* controller() const { return m_controller; }

private:
    void updateDeviceReady(int onlineState);
    // Clears the buffer and turns the event loop for the settle time.
    void settle();
    // Turns the event loop until the controller reports the end of the random-address space;
    // started by `start`, which gets no run going unless the bus is reachable.
    void runAddressing(ProgressHandler& progress, const QString& text,
                       const std::function<void()>& start);
    static void turnEventLoop();

    NodeWatcher m_watcher;
    bool m_deviceReady = false;
    DaliController* m_controller = nullptr;
    ChannelHighlightBuffer* m_buffer = nullptr;
    DaliBallastHighlighter* m_highlighter = nullptr;
};
