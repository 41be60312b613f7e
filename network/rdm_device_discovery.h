// One RDM discovery run on a universe of a controller, for the RDM discovery helper: whether the
// controller is ready for it (the status follows the controller through the universe's
// communication object), the start, the progress in percent through the 48-bit UID space, a
// signal per device found, and the end when the controller reports the broadcast UID or has
// been quiet for the watchdog's interval (5 s, 20 s on Art-Net). A run the watchdog ended still
// takes the reports that arrive for it later, until the controller reports its end, another
// run starts or the controller is no longer ready. Main thread only.
#pragma once

#include "protocols/rdm_keys.h"

#include <QObject>

#include <memory>

class NodeRdmUniverseComms;
class QTimer;
class RdmUniverseCommsInterface;

class RdmDeviceDiscovery : public QObject
{
    Q_OBJECT

public:
    enum Status {
        NoController = 0,
        Offline = 1,
        Unavailable = 2,
        NotAuthenticated = 3,
        Ready = 4,
        Discovering = 5,
        // Set for an instant at the end of a run; never signalled.
        Finished = 6
    };
    Q_ENUM(Status)

    static constexpr int watchdogMilliseconds = 5000;
    static constexpr int artNetWatchdogMilliseconds = 20000;

    explicit RdmDeviceDiscovery(QObject* parent = nullptr);
    ~RdmDeviceDiscovery() override;

    // Takes the universe's communication object; one that does not reach a controller (the
    // inert object made without a factory) counts as none. A run on the previous one is ended
    // first, with a stop request.
    void setCommsInterface(std::shared_ptr<RdmUniverseCommsInterface> comms);
    // Only in status Ready, and only when the controller takes the start request.
    void startDiscovery();
    // The watchdog's expiry; also ends a run on request. Nothing outside a run.
    void onTimeout();
    // Evaluates the status again and signals a change.
    void updateStatus();

    Status status() const { return m_status; }
    // The last run ended on the watchdog: the controller did not answer in time.
    bool lastRunTimedOut() const { return m_timedOut; }

signals:
    void statusChanged(RdmDeviceDiscovery::Status status);
    void discoveryProgress(unsigned percent);
    void deviceDiscovered(Rdm::DeviceInfo deviceInfo);

private:
    void onDeviceDiscovered(const Rdm::DeviceInfo& info);
    void onWatchdogExpired();
    // A report for the run the watchdog ended.
    void takeLateReport(const Rdm::DeviceInfo& info);
    // Ends the run: the stop request when asked, then the status, the watchdog and progress 100.
    void finishRun(bool sendStop);
    Status evaluatedStatus() const;

    std::shared_ptr<NodeRdmUniverseComms> m_comms;
    Status m_status = NoController;
    QTimer* m_watchdog = nullptr;
    bool m_timedOut = false;
    bool m_takesLateReports = false;
};
