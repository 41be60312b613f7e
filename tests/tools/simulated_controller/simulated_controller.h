// A controller as the network sees it, for the tests: it answers the discovery requests it hears
// on UDP port 38007 with its beacon, as the controllers' own answering side does. Used in-process
// by the tests and, as the program tessaro-simulated-controller, inside a network namespace, so
// that discovery meets it as it would meet hardware; on its beacon's port it opens controller
// sessions. It speaks only through the message codec. Its RDM relay answers discovery with
// scripted devices or, with an OLA universe, with OLA's responders (OlaRdmRelay).
#pragma once

#include "network/message/output_payloads.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"

#include "network/display_settings.h"

#include "simulated_dali_bus.h"

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QString>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class OlaRdmRelay;
class QNetworkInterface;
class QTcpServer;
class QTcpSocket;
class QUdpSocket;

class SimulatedController : public QObject
{
    Q_OBJECT

public:
    // What the beacon says.
    struct Identity
    {
        // The model name, as the beacon's "type" gives it.
        QString type = QStringLiteral("GNL");
        QString serial = QStringLiteral("1000");
        QString version = QStringLiteral("1.0.0");
        std::uint16_t port = 38008;
        // The beacon's "patchCapacity"; not sent while unset.
        std::optional<std::uint32_t> patchCapacity;
        QString subnet;
        QString web;
        QString multicastKey;
        bool uninitialised = false;
        // How many controllers answer: each request gets this many replies, the serials
        // counting up from `serial` when it is a number.
        int count = 1;
        // The session's rights word and key in AUTH_SESSION_INFO; no session info when silent.
        std::uint32_t rights = 0x4;
        std::uint32_t sessionKey = 0x5EED;
        bool silent = false;
        // Uploads: the controller acknowledges the bytes it holds every ackWindow bytes and
        // at the end; while scripted values are left, each received chunk gets the next of
        // them instead (error values included).
        int ackWindow = 8192;
        std::vector<std::uint64_t> acks;
        // Uploads get no acknowledgement at all.
        bool uploadSilent = false;
        // A controller slow to answer: each upload acknowledgement leaves that many
        // milliseconds after the chunk that earned it, and after the acknowledgement before it.
        int ackDelayMilliseconds = 0;
        // What a project or override download sends, in 1024-byte chunks and an empty end; a
        // project upload that it runs replaces it for project downloads.
        QByteArray download;
        // What an override download sends instead of `download`, when set.
        std::optional<QByteArray> overrideDownload;
        // A project download sends only that many bytes of it: then nothing more (a stalled
        // transfer), or, for the drop, the session is closed. Neither when negative.
        qint64 downloadStallAfter = -1;
        qint64 downloadDropAfter = -1;
        // An override download sends only that many bytes of it, then nothing more; not when
        // negative.
        qint64 overrideStallAfter = -1;
        // The log records sent, one LOG text message each (cut at the message's maximum), when
        // the log stream starts.
        std::vector<QByteArray> log;
        // What RESOURCE_LIST answers RESOURCE_LIST_REQUEST with.
        std::set<QUuid> resources;
        // The cloud state sent after the session info; none when negative.
        int cloudState = -1;
        // What DISPLAY_SETTINGS answers DISPLAY_SETTINGS_REQUEST with, by session and, for a
        // touch station, by datagram. A DISPLAY_SETTINGS datagram is answered with RESULT (the
        // code and delay of type 0x3F below) and, when accepted, adopted.
        std::optional<DisplaySettings> displaySettings;
        // User accounts: a login whose digest matches the account's password (salted with the
        // session key) is granted its rights; any other gets guestRights. The salt is the
        // controllers' shared login salt (30 bytes); without it no login succeeds.
        // An account added by an accepted AUTH_SET_PASSWORD keeps only the password's
        // 32-byte digest; its logins are checked against that.
        struct Account
        {
            QString name;
            QString password;
            std::uint32_t rights = 0;
            QByteArray passwordDigest;
        };
        std::vector<Account> accounts;
        QByteArray salt;
        std::uint32_t guestRights = 0;
        // The result code RESULT answers a request type with (0 without an entry); requests
        // that need the administrator right are refused with 5 without it. An accepted
        // USER_EDIT changes the accounts and guest rights above.
        std::map<std::uint16_t, std::uint32_t> resultCodes;
        // Milliseconds before the answer to a request type (10 for the logins); -1 never.
        std::map<std::uint16_t, int> answerDelays;
        // Whether LIVE_OUTPUT messages are kept whole or only counted.
        bool keepLiveOutput = true;
        // How many times a session is closed right after a login it accepted (a controller
        // that restarts its sessions).
        int closesAfterLogin = 0;
        // What STATUS reports besides the accounts and guest rights above (which it lists too):
        // the running project, test pattern, clock, zone and network fields.
        NodeStatus status;
        // When set, STATUS reports this computer's clock plus that many seconds, advancing,
        // instead of the status's fixed clock.
        std::optional<std::int64_t> clockOffset;
        // A controller slow to report: STATUS leaves that many milliseconds after the request
        // that asked for it (as it reads then); a request is never answered when negative.
        int statusDelayMilliseconds = 0;
        // RDM discovery (operation 0 with start) answers one device report per scripted device
        // for the universe asked, then the broadcast UID, then the description reports;
        // operations 3 and 4 change the start address and personality reported next.
        std::vector<Rdm::DeviceInfo> rdmDevices;
        std::vector<NetMessage::RdmDescriptionReport> rdmDescriptions;
        // Without the broadcast UID the run is left to the application's watchdog.
        bool rdmEndsDiscovery = true;
        // The first discovery run's reports come only after that many milliseconds of silence
        // (a stop request meanwhile does not hold them back); later runs answer at once.
        int rdmSilenceMilliseconds = 0;
        // The OLA universe the RDM requests go to instead (OlaRdmRelay); none when negative.
        int rdmOlaUniverse = -1;
        // How the DEVICE_EVENT of an answer is spoilt: cut short before its answer byte, of a
        // kind other than 6, or with byte 20 set.
        enum class EventDamage { CutShort, OtherKind, Byte20Set };
        // DALI lines: where a DALI message arrives (the port's device type and number, the
        // line byte) and the devices on the bus there. Each command record gets its answers as
        // DEVICE_EVENTs, spoilt for the frames listed (by their index on the line, from 0);
        // queued direct levels set the levels on the bus.
        struct DaliLine
        {
            std::uint8_t type = 100;
            std::uint8_t number = 1;
            std::uint8_t line = 0;
            std::vector<SimulatedDaliBus::Device> devices;
            SimulatedDaliBus::Script script;
            // The seed RANDOMISE draws from.
            std::uint32_t seed = 1;
            std::map<long, EventDamage> damagedEvents;
        };
        std::vector<DaliLine> daliLines;
        // The remote devices (type, number) STATUS lists.
        std::vector<std::pair<std::uint8_t, std::uint8_t>> attachedDevices;
        // A firmware reload: after a whole firmware upload whose MD5 trailer matches, the
        // controller closes its sessions, answers nothing for that many milliseconds and comes
        // back with reloadVersion and a fresh beacon; a trailer that does not match is
        // acknowledged with an error value. No reload and no trailer check when negative.
        int rebootMs = -1;
        QString reloadVersion = QStringLiteral("2.0.3");
        // The beacon's "wheel" item (the number a remote device's rotary switch shows); not
        // sent while unset.
        std::optional<int> wheel;
    };

    // Whether the type names a remote device (codes 101 to 118): its sessions start ready,
    // without AUTH_SESSION_INFO. The small ones among them (the I/O devices) take firmware
    // without a digest trailer, in 512-byte chunks, each acknowledged.
    static bool isRemoteDeviceKind(const QString& type);
    static bool isSmallDeviceKind(const QString& type);

    // One RDM request: the operation, its universe and device, and its value (the start byte of
    // operation 0, the identify byte, the start address or the personality).
    struct RdmRequest
    {
        int operation = -1;
        Rdm::UniverseKey universe;
        Rdm::DeviceId device;
        unsigned value = 0;
    };

    // What the sessions received of live data, in order.
    struct Recorded
    {
        std::vector<QByteArray> liveOutput;
        long liveOutputCount = 0;
        std::vector<QByteArray> dali;
        std::vector<bool> identify;
        std::vector<int> rdmOperations;
        std::vector<RdmRequest> rdmRequests;
        std::vector<DateTime> clocks;
        // Every SET_CONFIGURATION, whole.
        std::vector<QByteArray> configurations;
        std::vector<NetMessage::UserEdit> userEdits;
        // (user name, accepted) of every login.
        std::vector<std::pair<QString, bool>> logins;
        std::vector<QByteArray> setPasswords;
        // The flags byte of every project download request.
        std::vector<int> downloadFlags;
        bool logStreaming = false;
        // How many times the log was cleared (LOG operation 8); the records are gone then.
        int logClears = 0;
        // The length field and the bytes of every device key received (PROVISION_KEY); the
        // tests compare them and never print them.
        std::vector<std::pair<int, QByteArray>> deviceKeys;
    };

    explicit SimulatedController(const Identity& identity, QObject* parent = nullptr);
    ~SimulatedController() override;

    // The beacon text of the count-th controller (0 the first).
    QString beaconText(int which = 0) const;

    // Binds port 38007 on all addresses with address reuse and joins the discovery group on the
    // interface that holds the address (netmask by prefix length). False when either fails.
    bool start(const QHostAddress& address, int prefixLength);
    // The first multicast-capable interface with a non-loopback IPv4 address; false when
    // there is none or start fails.
    bool startOnFirstInterface();
    // The address startOnFirstInterface starts on; an empty entry when there is none.
    static QNetworkAddressEntry firstInterfaceAddress();
    // Only the session side, on the address and the beacon's port (any free port when 0), as a
    // controller that the user reaches by a direct address.
    bool listenForSessions(const QHostAddress& address);
    quint16 sessionPort() const;
    void stop();

    int requestsAnswered() const { return m_answered; }
    // The result code RESULT answers that request type with from now on (as resultCodes).
    void setResultCode(std::uint16_t type, std::uint32_t code)
    {
        m_identity.resultCodes[type] = code;
    }
    // The accounts STATUS lists and logins are checked against, as they are now.
    const std::vector<Identity::Account>& accounts() const { return m_identity.accounts; }
    std::uint32_t guestRights() const { return m_identity.guestRights; }
    // Replaces the scripted upload acknowledgements for the uploads that start from now on.
    void setUploadAcks(std::vector<std::uint64_t> acks) { m_identity.acks = std::move(acks); }
    // Whether the chunks received from now on go unacknowledged, and how late the others are
    // acknowledged (as uploadSilent and ackDelayMilliseconds).
    void setUploadSilent(bool silent) { m_identity.uploadSilent = silent; }
    void setAckDelay(int milliseconds) { m_identity.ackDelayMilliseconds = milliseconds; }
    // How many bytes of an override download are sent before it stalls; none when negative.
    void setOverrideStallAfter(qint64 bytes) { m_identity.overrideStallAfter = bytes; }
    // What the override downloads that start from now on send.
    void setOverrideDownload(const QByteArray& bytes) { m_identity.overrideDownload = bytes; }
    // The type of every message the sessions received, in order.
    const std::vector<std::uint16_t>& received() const { return m_received; }
    // The bytes of the last upload, in offset order as received.
    const QByteArray& uploaded() const { return m_uploaded; }
    std::uint64_t uploadTotal() const { return m_uploadTotal; }
    const Recorded& recorded() const { return m_recorded; }
    // The scripted RDM devices that later discoveries report, in place of the identity's.
    void setRdmDevices(const std::vector<Rdm::DeviceInfo>& devices)
    {
        m_identity.rdmDevices = devices;
    }
    // The clock STATUS reports now, as seconds since the epoch: the status's clock until an
    // offset is given or a SET_CLOCK is accepted, this computer's clock moved by it after.
    std::int64_t reportedClock() const;
    // The bus of a DALI line; null when the identity has no such line.
    SimulatedDaliBus* daliBus(std::uint8_t type, std::uint8_t number, std::uint8_t line);

signals:
    void requestAnswered(const QHostAddress& requester, quint16 port);
    // Each message a session received, as it arrives.
    void messageReceived(quint16 type);
    // LOG operation 8 emptied the log.
    void logCleared();
    // A DISPLAY_SETTINGS datagram's settings record (orientation to off time-out, 7 bytes), as
    // it came, before its answer.
    void displaySettingsReceived(const QByteArray& record);
    // Each login checked: the user name and whether its digest matched.
    void loginChecked(const QString& user, bool accepted);
    // A LIVE_OUTPUT of that many bytes, an IDENTIFY switching the beacon.
    void liveOutputReceived(int size);
    // The whole LIVE_OUTPUT message.
    void liveOutputBytes(const QByteArray& message);
    void identifyReceived(bool on);
    // An upload whose bytes reached the total it announced: its stream and that total.
    void uploadCompleted(int stream, qint64 bytes);
    // A completed project upload unpacked: the controller now runs that project. Or one whose
    // bytes it cannot read; its status stays as it was.
    void projectInstalled(const QUuid& uuid);
    void uploadUnreadable();
    // Each RDM request, with its value.
    void rdmReceived(int operation, unsigned value);
    // An accepted AUTH_SET_PASSWORD: the account name (empty for security off).
    void securityInitialised(const QString& user);
    // An accepted USER_EDIT changed the accounts or the guest rights: its operation (0 add,
    // 1 remove, 2 change, 3 guest rights) and the account it named (empty for the guest).
    void userEditAdopted(int operation, const QString& user);
    // Network settings adopted from SET_CONFIGURATION or SET_ADDRESS: the netmask's prefix.
    void configurationAdopted(int prefixLength);
    // A firmware image that checked out, with its trailer; the controller is rebooting.
    void firmwareReloaded(qint64 bytes);
    // Back from a firmware reload, announced with its new version.
    void rebooted();
    // A FORMAT_STORAGE: the storage status is 0 again and the controller reboots as after a
    // firmware reload (rebootMs, at least 0), keeping its version.
    void storageFormatted();
    // A DALI forward frame (the controller's message word) for a line, and each answer sent.
    void daliFrameReceived(std::uint8_t type, std::uint8_t number, std::uint8_t line,
                           std::uint32_t word);
    void daliAnswerSent(std::uint32_t word, std::uint8_t value, bool answered);
    // A queued direct level (address kind 1 short, 2 group, 3 broadcast).
    void daliLevelReceived(int addressKind, std::uint8_t address, std::uint8_t level);

private:
    bool openServer(const QHostAddress& address, quint16 port);
    void readRequests();
    void answer(const QHostAddress& requester, quint16 port);
    // The beacons to the requester, directly in our subnet, on the group otherwise.
    void sendBeacons(const QHostAddress& requester, quint16 port);
    // The beacons to every requester heard so far, as a changed controller announces itself.
    void announce();
    // An accepted AUTH_SET_PASSWORD: no longer uninitialised; a named account with rights 0x7
    // kept by its digest.
    void adoptSecurity(const NetMessage::Message& message);
    // An accepted USER_EDIT: an account added (or replaced) with the edit's rights and
    // password digest, removed, renamed or given new rights or digest; or the guest rights.
    // STATUS and the login check follow the accounts.
    void adoptUserEdit(const NetMessage::UserEdit& edit);
    // The four address values: the flags into STATUS, the netmask's prefix and the address
    // into the beacon, announced at once.
    void adoptAddress(std::uint32_t flags, std::uint32_t address, std::uint32_t netmask,
                      std::uint32_t gateway);
    // A whole SET_CONFIGURATION: the address values and the DNS, SNTP and log-level fields.
    void adoptConfiguration(const NetMessage::Message& message);
    // Whether the firmware upload held ends with the MD5 of the bytes before it.
    bool firmwareTrailerMatches() const;
    // Closes the sessions and the sockets, and opens them again after rebootMs; a firmware
    // reload comes back with reloadVersion.
    void reboot(bool firmwareReloaded = true);
    void formatStorage();
    // What INFO says: the beacon's identity.
    NetMessage::InfoRecord infoRecord() const;
    // The TCP side on the beacon's port: the session info on every new session, STATUS for
    // STATUS_REQUEST, INFO for INFO_REQUEST.
    void acceptSession();
    void readSession(QTcpSocket* session);
    void answerMessage(QTcpSocket* session, const NetMessage::Message& message);
    void receiveUpload(QTcpSocket* session, const NetMessage::Message& message);
    // The STATUS the controller sends now: its status with its accounts, devices and clock.
    QByteArray statusMessage() const;
    // An acknowledgement of the upload's stream with the value, at once or after the delay.
    void sendUploadAck(QTcpSocket* session, std::uint64_t value);
    // Runs the project a completed project upload holds, when it can be read.
    void installUploadedProject();
    // A project download (not an override download) keeps to the stall and drop options.
    void sendDownload(QTcpSocket* session, bool project = false);
    void sendResourceList(QTcpSocket* session);
    void answerLogin(QTcpSocket* session, const NetMessage::Message& message);
    // RESULT for the request type after its delay, refused without the administrator right
    // when admin is set.
    void answerResult(QTcpSocket* session, std::uint16_t type, bool admin);
    // The code answerResult sends.
    std::uint32_t resultCode(const QTcpSocket* session, std::uint16_t type, bool admin) const;
    // A SET_CLOCK: recorded, answered, and adopted when the answer accepts it.
    void setClock(QTcpSocket* session, const NetMessage::Message& message);
    void answerLater(QTcpSocket* session, std::uint16_t type, const QByteArray& bytes);
    void answerRdm(QTcpSocket* session, const NetMessage::Message& message);
    void relayRdm(QTcpSocket* session, const RdmRequest& request);
    void answerScriptedRdm(QTcpSocket* session, const RdmRequest& request);
    void sendScriptedDiscovery(QTcpSocket* session, const Rdm::UniverseKey& universe);
    void answerDali(QTcpSocket* session, const NetMessage::Message& message);
    // The rights a login earns: an account's when the digest matches its password salted with
    // the number, else guestRights; recorded and signalled.
    std::uint32_t checkLogin(const NetMessage::Message& message, std::uint32_t number);
    // The node-protocol side on the beacon's port in the group 239.192.38.8: logins with the
    // multicast key and SET_ADDRESS for this controller.
    bool openNodePort(const QNetworkInterface& interface);
    void readNodeDatagrams();
    // A station's display datagrams: the request answered with the settings held, a new record
    // answered with RESULT (after its delay, none for -1) and adopted when accepted.
    bool answerDisplayDatagram(const NetMessage::Message& message, const QHostAddress& sender,
                               quint16 port);

    Identity m_identity;
    // isSmallDeviceKind of the identity's type, read once rather than for every chunk.
    bool m_smallDevice;
    OlaRdmRelay* m_olaRelay = nullptr;
    int m_closedAfterLogin = 0;
    QUdpSocket* m_socket = nullptr;
    QUdpSocket* m_nodeSocket = nullptr;
    QTcpServer* m_server = nullptr;
    std::vector<std::uint16_t> m_received;
    QByteArray m_uploaded;
    std::uint64_t m_uploadTotal = 0;
    std::uint8_t m_uploadStream = 0;
    std::size_t m_nextAck = 0;
    // When the last delayed acknowledgement leaves.
    std::chrono::steady_clock::time_point m_lastAckAt;
    QHostAddress m_address;
    quint32 m_netmask = 0;
    // How the controller was started, so that a reboot opens the same sockets again.
    int m_prefixLength = 0;
    bool m_listenOnly = false;
    // Everyone who asked for the beacon, for announcements.
    std::vector<std::pair<QHostAddress, quint16>> m_requesters;
    // The beacon's "ipv4" once an address was adopted.
    QString m_adoptedAddress;
    int m_answered = 0;
    Recorded m_recorded;
    // The reported clock's distance from this computer's, once given or set.
    std::optional<std::int64_t> m_clockOffset;
    using DaliLineKey = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>;
    std::map<DaliLineKey, SimulatedDaliBus> m_daliBuses;
    std::map<DaliLineKey, std::map<long, Identity::EventDamage>> m_damagedDaliEvents;
};
