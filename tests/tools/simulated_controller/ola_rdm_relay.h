// The simulated controller's RDM relay onto OLA: each request of the application becomes runs of
// OLA's RDM tools on one OLA universe, so that the devices the application discovers, identifies
// and readdresses are OLA's responders. Discovery runs ola_rdm_discover --full, then
// ola_rdm_get device_info for each UID (one device report each), then reports the broadcast UID,
// then the model and personality descriptions (ola_rdm_get device_model_description and
// dmx_personality_description). Identify, start address and personality run ola_rdm_set. The
// tools run as child processes one after another, so the event loop never waits for them.
#pragma once

#include "network/message/output_payloads.h"
#include "protocols/rdm_keys.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class OlaRdmRelay : public QObject
{
    Q_OBJECT

public:
    // Writes one message to the session that asked.
    using Send = std::function<void(const QByteArray& message)>;

    OlaRdmRelay(int olaUniverse, QObject* parent = nullptr);
    ~OlaRdmRelay() override;

    // The reports go out with the universe the application asked for.
    void discover(const Rdm::UniverseKey& universe, Send send);
    void identify(const Rdm::DeviceId& uid, bool on);
    // address: 1-based, as received.
    void setStartAddress(const Rdm::DeviceId& uid, unsigned address);
    void setPersonality(const Rdm::DeviceId& uid, unsigned personality);

    // What the tools print, read back.
    static std::vector<Rdm::DeviceId> parseUids(const QByteArray& output);
    static std::optional<Rdm::DeviceInfo> parseDeviceInfo(const Rdm::DeviceId& uid,
                                                          const QByteArray& output);
    // The model description: the whole output, trimmed; none for a refused request.
    static std::optional<QByteArray> parseModelDescription(const QByteArray& output);
    // The "Name: " line of a personality description.
    static std::optional<QByteArray> parseNamedDescription(const QByteArray& output);

signals:
    // Every tool run that ended: its arguments and what it printed.
    void toolFinished(const QStringList& command, const QByteArray& output);

private:
    // A tool run (the program first; none for a step that only calls back) and what to do with
    // its output.
    struct Step
    {
        QStringList command;
        std::function<void(const QByteArray&)> done;
    };

    QStringList rdmGet(const Rdm::DeviceId& uid, const QStringList& parameter) const;
    QStringList rdmSet(const Rdm::DeviceId& uid, const QStringList& parameter) const;
    void push(Step step);
    void runNext();
    void onDeviceInfo(const Rdm::UniverseKey& universe, const Rdm::DeviceId& uid,
                      const QByteArray& output, const Send& send);

    int m_universe;
    std::deque<Step> m_steps;
    bool m_running = false;
};
