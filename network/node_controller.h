// The one object that knows every controller and remote device the application can reach. It
// keeps the node table (one NodeEntry per node, by key), fed by discovery beacons; polls the
// interfaces, sends discovery requests and looks for lost nodes every 2500 ms; routes node
// datagrams to their entries; answers queries; and tells views of every change through its
// signals, each carrying the node's key. It also carries what the application asks of nodes:
// blocking requests (one at a time, waiting in a nested event loop), logins with remembered
// logins, transfers, and live output, DALI, identify and RDM (the receiver of the output
// drivers' posted events). The clock, the interface source and the login salt are seams for the
// tests; tick() is what the timer runs. Main thread only.
#pragma once

#include "model/dali_target.h"
#include "model/node_info.h"
#include "model/node_key.h"
#include "network/beacon_record.h"
#include "network/message/discovery_datagram.h"
#include "network/message/net_message.h"
#include "network/network_interface_monitor.h"
#include "network/node_beacon_controller.h"
#include "network/node_entry.h"
#include "protocols/dali_backward_frame.h"
#include "protocols/dali_backwards_message.h"
#include "protocols/rdm_keys.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QUuid>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <array>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class DiscoveryController;
class NodeEntry;
class QEventLoop;
class QIODevice;
class QTimer;
class QUdpSocket;
struct NodeNetworkSettings;

// What the remote site reports of one node: the site's identifier, the node's id there, a
// further text, and the site state's first byte, whether the node is online there.
struct RemoteSiteInfo
{
    QString siteId;
    QString deviceId;
    QString text;
    std::uint8_t online = 0;
};

// One address the project lists for direct connection.
struct DirectNodeEntry
{
    QPointer<NodeEntry> entry;
    int attempts = 0;
    std::int64_t lastAttempt = 0;
    // The node has told its identity and stands in the node table.
    bool registered = false;
    // The node answered as a type that is not reached directly: retry only after a pause.
    bool delayedRetry = false;
};

// A playlist change a node reports; nothing reports one yet.
struct PlaylistChangeData
{
};

// The parts of a project a download asks for; the request carries the low eight bits.
enum class ResourceType : std::uint16_t {
    All = 0xFFFF,
};
Q_DECLARE_FLAGS(ResourceTypes, ResourceType)
Q_DECLARE_OPERATORS_FOR_FLAGS(ResourceTypes)

class NodeController : public QObject, public NodeBeaconController
{
    Q_OBJECT

public:
    using Clock = std::function<std::int64_t()>;
    static constexpr int tickMilliseconds = 2500;
    static constexpr std::int64_t lostMilliseconds = 10000;
    static constexpr std::int64_t remoteMilliseconds = 120000;
    // The Admin bit of a login's rights and of an account's groups.
    static constexpr std::uint32_t adminRight = 0x4;
    // What discovery may make the table hold: the serial field of every message carries at
    // most 15 bytes, and the table keeps at most so many discovered nodes per interface and
    // in all.
    static constexpr int serialBytes = 15;
    static constexpr std::size_t nodesPerInterface = 256;
    static constexpr std::size_t nodeLimit = 512;

    explicit NodeController(QObject* parent = nullptr, Clock clock = Clock(),
                            NetworkInterfaceMonitor::InterfaceSource interfaces =
                                NetworkInterfaceMonitor::systemInterfaces);
    ~NodeController() override;

    void start();
    void stop();
    // Between start and stop.
    bool isRunning() const { return m_tickTimer != 0; }
    // One tick: the interfaces, a discovery request and the lost test.
    void tick();

    // The beacon handler discovery calls; public for the tests, which inject beacons.
    void onDiscoveryBeacon(const NetMessage::Beacon& beacon, const QHostAddress& sender,
                           std::uint16_t port, int interfaceIndex);
    bool onInterfaceStateChanged(int state, int interfaceIndex, const QHostAddress& address,
                                 int prefixLength);
    void foundNode(const NodeKey& key, const BeaconRecord& beacon);
    void checkLostNodes();

    // The project's direct addresses: "address" or "address:port" (1 to 65535; 38008 without
    // one); anything else is skipped.
    void setDirectAddresses(const std::set<QString>& addresses);
    // A direct node told its identity.
    void foundDirectNode(const NodeKey& key, const BeaconRecord& beacon, NodeEntry& node);
    // Connects, retries and asks the direct nodes; every tick after the lost test.
    void walkDirectNodes();
    // The remote site's reports: a node it knows, its state word, and the end of a site.
    void addRemoteSiteNode(const NodeKey& key, std::uint8_t brand,
                           const std::array<std::uint8_t, 4>& version, std::uint32_t patchCapacity,
                           const RemoteSiteInfo& site);
    void setRemoteState(const NodeKey& key, std::int32_t state);
    void removeRemoteSiteNodes(const QString& siteId);
    // By address and port.
    const std::map<std::pair<QString, std::uint16_t>, DirectNodeEntry>& directNodes() const
    {
        return m_directNodes;
    }

    NodeInfo getNodeInfo(const NodeKey& key) const;
    bool hasNode(const NodeKey& key) const;
    std::vector<std::pair<QString, NodeInfo>> findNodesByType(std::uint8_t type,
                                                              std::uint8_t wheel) const;
    bool isConnected(const NodeKey& key) const;
    bool isUninitialised(const NodeKey& key) const;
    bool isPasswordFree(const NodeKey& key) const;
    bool hasAttachedDevice(const NodeKey& key, std::pair<std::uint8_t, std::uint8_t> pair) const;
    bool hasUser(const NodeKey& key, const QString& name) const;
    bool isMarkedNode(const NodeKey& key) const;
    std::map<NodeKey, NodeInfo> getAllNodes() const;
    bool hasNodeOfType(std::uint8_t type, std::uint8_t wheel) const;
    NodeKey selectedNode() const override { return m_selected; }

    void setSelectedNode(const NodeKey& key) override;
    void markNode(const NodeKey& key);

    // The entry of a key, or null; the key of an entry, or the empty key.
    NodeEntry* entry(const NodeKey& key) const;
    NodeKey keyOf(const NodeEntry* entry) const;
    // Every message a ready session or a routed datagram brings.
    void dispatchNodeMessage(const NetMessage::Message& message, NodeEntry& entry);
    // The device-event callback: DALI answers from universe events go here (none when empty).
    using DaliBackwardsReceiver = std::function<void(const Dali::BackwardFrame&)>;
    void setDaliBackwardsReceiver(DaliBackwardsReceiver receiver)
    {
        m_daliReceiver = std::move(receiver);
    }
    // A datagram to every entry reached at that address and port.
    void dispatchDatagram(const NetMessage::Message& message, const QHostAddress& sender,
                          std::uint16_t port);
    // Through the socket of the node's interface to its reach address and port.
    bool sendDatagram(const NodeInfo& record, const NetMessage::Buffer& buffer, int length);

    // ---- Blocking requests: one wait at a time, in a nested event loop ----
    static constexpr int replyMilliseconds = 3000;
    static constexpr int loginMilliseconds = 2000;
    // False at once while another wait runs; else whether the reply of the type arrived in time.
    bool waitForReply(int type, int milliseconds);
    // 1 unless the node is kept, not datagram-only and reachable; writes the message and waits
    // for a RESULT of its own type when no other wait runs (1 then).
    int sendAndWait(const NodeKey& key, const NetMessage::Buffer& buffer, int length);
    bool isWaiting() const;

    int createUser(const NodeKey& key, const QString& name, int rights, const QString& password);
    int deleteUser(const NodeKey& key, const QString& name);
    int modifyUser(const NodeKey& key, const QString& name, const QString* newName,
                   const std::uint32_t* rights, const QByteArray* passwordDigest);
    // The 32-byte digest a changed password travels as, with this controller's login salt;
    // empty without a valid salt.
    QByteArray newPasswordDigest(const QString& password) const;
    int setGuestPermissions(const NodeKey& key, int rights);
    bool setClock(const NodeKey& key, const QDateTime& time);
    int applyNetworkSettings(const NodeKey& key, const NodeNetworkSettings& settings);
    int setDisplaySettings(const NodeKey& key, const DisplaySettings& settings);
    int sendProvisionKey(const NodeKey& key, const QByteArray& text);
    int sendCloudRelease(const NodeKey& key);
    bool formatStorage(const NodeKey& key);
    void setLogStreamNode(const NodeKey& key, bool on);
    NodeKey logStreamNode() const { return m_logStream; }
    void requestLog(const NodeKey& key);
    bool sendMessage(const NodeKey& key, const NetMessage::Buffer& buffer, int length);
    bool sendTextPairSetting(const NodeKey& key, const QString& first, const QString& second,
                             std::uint16_t number);
    bool sendTextPairOp1(const NodeKey& key);
    bool sendTextPairOp2(const NodeKey& key);
    bool sendUuidRequest(const NodeKey& key, const QUuid& uuid, std::uint32_t number,
                         std::uint8_t kind, std::uint64_t value);
    bool sendUuidValue(const NodeKey& key, const QUuid& uuid, std::uint8_t value);
    // The device type SET_ADDRESS names: firmware older than 2.14.0 release still knows the
    // touch panels 116, 117 and 118 as 6, 8 and 9.
    static bool predatesPanelTypes(const std::array<std::uint8_t, 4>& version);
    static std::uint8_t addressedDeviceType(std::uint8_t type,
                                            const std::array<std::uint8_t, 4>& version);

    // ---- Logins ----
    bool isAuthenticated(const NodeKey& key) const;
    bool isLoggedInAs(const NodeKey& key, const QString& userName) const;
    // The user name of the node's authenticated session; empty while it is not logged in.
    QString loggedInUserName(const NodeKey& key) const;
    // 0 nothing sent, 1 no answer, 2 refused, 3 refused with some rights, 4 logged in.
    int login(const NodeKey& key, const QString& userName, const QString& password);
    bool logout(const NodeKey& key);
    int initialiseSecurity(const NodeKey& key, const QString& userName, const QString& password);
    void retryRememberedLogin(const NodeKey& key, NodeEntry& node);
    bool hasRememberedLogin(const NodeKey& key) const { return m_remembered.count(key) != 0; }
    // The login salt; the setting's by default, a fixed one in the tests.
    using SaltSource = std::function<QByteArray()>;
    void setLoginSaltSource(SaltSource source) { m_salt = std::move(source); }
    // The login form without the user name, for the oldest firmware.
    static bool usesShortLogin(const std::array<std::uint8_t, 4>& version);

    // ---- Transfers ----
    bool uploadProject(const NodeKey& key, const QSharedPointer<QIODevice>& device, int kind);
    bool uploadFirmware(const NodeKey& key, const QSharedPointer<QIODevice>& device);
    bool cancelUpload(const NodeKey& key);
    bool cancelDownload(const NodeKey& key);
    bool downloadProject(const NodeKey& key, ResourceTypes types,
                         const QSharedPointer<QIODevice>& device) const;
    bool downloadOverrideDatabase(const NodeKey& key,
                                  const QSharedPointer<QIODevice>& device) const;
    // The most bytes a project download may bring; one that grows past it ends with
    // NodeEntry::TooLarge.
    std::int64_t downloadLimit() const { return m_downloadLimit; }
    void setDownloadLimit(std::int64_t bytes) { m_downloadLimit = bytes; }
    // The same for an override download, whose files are far smaller.
    std::int64_t overrideDownloadLimit() const { return m_overrideDownloadLimit; }
    void setOverrideDownloadLimit(std::int64_t bytes) { m_overrideDownloadLimit = bytes; }
    bool requestResources(const NodeKey& key, std::set<QUuid>* resources,
                          std::promise<void>* promise);
    // Calls the callable with the entry of an idle, reachable controller; an empty callable
    // throws std::bad_function_call.
    bool withIdleEntry(const NodeKey& key, const std::function<void(NodeEntry&)>& call) const;

    // ---- Live output, identify, DALI and RDM ----
    bool event(QEvent* event) override;
    // frame: the 587-byte live-output frame record.
    bool sendLiveFrame(const NodeKey& key, const char* frame);
    void stopLiveOutput();
    void setIdentify(bool on);
    void setIdentifyNode(const NodeKey& key);
    NodeKey identifyNode() const { return m_identify; }
    NodeKey beaconNode() const override { return m_identify; }
    void setBeacon(bool on) override { setIdentify(on); }
    // ownerKind: 19 a controller, 20 a remote device.
    static DaliTarget daliTargetForInterface(std::uint32_t ownerKind, std::uint32_t ownerId);
    using DaliPort = std::array<std::uint8_t, 2>;
    void queueDaliCommand(const NodeKey& key, DaliPort port, std::uint32_t interfaceIndex,
                          std::uint8_t command, int addressKind, std::uint8_t address,
                          const std::array<std::uint8_t, 8>& data, std::uint8_t value);
    void flushDaliQueues();
    void clearDaliQueue(const NodeKey& key, DaliPort port, std::uint32_t interfaceIndex);
    std::size_t daliQueueCount() const { return m_daliQueues.size(); }
    bool sendDaliCommand(const NodeKey& key, DaliPort port, std::uint8_t first,
                         const Dali::BackwardsMessage& address, std::uint8_t second);
    bool sendDaliRecord(const NodeKey& key, DaliPort port, int addressKind, std::uint8_t address,
                        std::uint8_t command, std::uint8_t value,
                        const std::array<std::uint8_t, 8>& data);
    bool setRdmDiscovery(const NodeKey& key, const Rdm::UniverseKey& universe, bool on);
    bool setRdmIdentify(const NodeKey& key, const Rdm::UniverseKey& universe,
                        const Rdm::DeviceId& device, bool on);
    bool setRdmStartAddress(const NodeKey& key, const Rdm::UniverseKey& universe,
                            const Rdm::DeviceId& device, std::uint16_t address);
    bool setRdmPersonality(const NodeKey& key, const Rdm::UniverseKey& universe,
                           const Rdm::DeviceId& device, std::uint16_t personality);

    static bool isCompatibleVersion(std::uint8_t type, const std::array<std::uint8_t, 4>& version);
    // True unless an address of the interface and the node lie in each other's subnets.
    static bool isOnWrongNetwork(const QHostAddress& nodeAddress, int prefixLength,
                                 int interfaceIndex);
    static bool isOnWrongNetwork(const QHostAddress& nodeAddress, int prefixLength,
                                 const QList<QNetworkAddressEntry>& interfaceAddresses);

signals:
    void nodeFound(const NodeKey& key);
    void nodeConnected(const NodeKey& key);
    void nodeLost(const NodeKey& key);
    void nodeConfigChanged(const NodeKey& key);
    void nodeClockChanged(const NodeKey& key, const QDateTime& time);
    void nodeAuthenticated(const NodeKey& key);
    void nodeUnauthenticated(const NodeKey& key);
    void nodeUploadProgress(const NodeKey& key, int progress, int total);
    void nodeUploadResult(const NodeKey& key, int result);
    void nodeDownloadProgress(const NodeKey& key, int progress, int total);
    void nodeDownloadResult(const NodeKey& key, int result);
    void nodeLogMessage(const NodeKey& key, const QByteArray& text);
    void nodeSelectionChanged(const NodeKey& key);
    void rdmDeviceFound(const NodeKey& key, const Rdm::UniverseKey& universe,
                        const Rdm::DeviceInfo& info);
    void rdmParamDescriptionUpdated(const Rdm::DescriptionKey& key, const QByteArray& bytes);
    void nodeMarquenSyncProgress(const NodeKey& key, int progress, int total, int fileProgress,
                                 int fileTotal);
    void nodeMarquenSyncComplete(const NodeKey& key, int progress, int total);
    void nodePlaylistStateChanged(const NodeKey& key,
                                  const std::vector<PlaylistChangeData>& changes);
    void requestCloudPoll();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void onUdpReadyRead();

private:
    struct TableRow
    {
        NodeKey key;
        NodeEntry* entry = nullptr;
    };
    struct ByKey
    {
    };
    struct ByEntry
    {
    };
    using NodeTable = boost::multi_index_container<
        TableRow, boost::multi_index::indexed_by<
                      boost::multi_index::ordered_unique<
                          boost::multi_index::tag<ByKey>,
                          boost::multi_index::member<TableRow, NodeKey, &TableRow::key>>,
                      boost::multi_index::hashed_unique<
                          boost::multi_index::tag<ByEntry>,
                          boost::multi_index::member<TableRow, NodeEntry*, &TableRow::entry>>>>;

    NodeEntry* createEntry(const NodeKey& key, bool controllerKind);
    // A new entry of the key's kind in the table; under the entering lock.
    NodeEntry* insertEntry(const NodeKey& key);
    // Store the value and recompute its flag bit; true when it changed.
    static bool storeVersion(NodeInfo& record, std::uint8_t type,
                             const std::array<std::uint8_t, 4>& version);
    static bool storeInitialised(NodeInfo& record, bool initialised);
    // The table mutex for entering a node; not owned when a nodeFound slot is entering one.
    std::unique_lock<std::mutex> enterLock();
    // isOnWrongNetwork with the interface's addresses as this pass of the event loop read them.
    bool onWrongNetwork(const QHostAddress& nodeAddress, int prefixLength, int interfaceIndex);
    void initialiseNodeInfo(NodeEntry& entry, const BeaconRecord& beacon);
    void updateNode(const NodeKey& key, NodeEntry& entry, const BeaconRecord& beacon);
    void connectEntry(NodeEntry& entry, const QHostAddress& address, std::uint16_t port);
    void removeNode(const NodeKey& key);
    // Takes the key out of the table (its entry lives on) and clears what named it.
    void releaseKey(const NodeKey& key);
    // Ends a blocking request that waits on the node, without its reply.
    void endWaitOn(const NodeEntry* node);
    // Room for a newly discovered node on the interface: when a bound is reached, the oldest
    // node that missed the last discovery round and that nothing holds (never connected, not
    // direct, selected, identifying, logged into, marked, transferring or known remotely)
    // goes; false when there is none.
    bool makeRoomFor(int interfaceIndex);
    bool isHeld(const NodeKey& key, const NodeEntry& node) const;
    void reportFullTable(int interfaceIndex);
    void loseLocalSide(NodeInfo& record);
    void dispatchStatus(const NetMessage::Message& message, NodeEntry& entry);
    void dispatchAuthentication(const NetMessage::Message& message, NodeEntry& entry);
    // Device reports (their variants kept per node) and description reports keyed by them.
    void dispatchRdm(const NetMessage::Message& message, NodeEntry& entry);
    void dispatchInfo(const NetMessage::Message& message, NodeEntry& entry);
    void connectDirect(DirectNodeEntry& direct, const QString& address, std::uint16_t port);
    void dispatchResult(const NetMessage::Message& message, const NodeEntry& node);
    bool isAwaitedNode(const NodeEntry& node) const;
    // Whether the wait timer still runs: no reply or time-out has ended the wait yet.
    bool isAwaitingReply() const;
    // The wait of a request on one node: ends with the node's removal.
    bool waitForReply(int type, int milliseconds, NodeEntry* node);
    void endWait();
    void onWaitTimeout();
    int waitForLoginResult(const NodeKey& key, NodeEntry* node, const QString& userName,
                           const QByteArray& digest, bool multicast);
    void remember(const NodeKey& key, const QString& userName, const QByteArray& digest);
    void forget(const NodeKey& key);
    void forgetAll();
    QByteArray salt() const;
    // The login message for the node's version, with the subject for a datagram login.
    int buildLogin(NetMessage::Buffer& buffer, const NodeKey& key, const NodeEntry& node,
                   const QString& userName, const QByteArray& digest, bool multicast) const;
    // Through the socket of the node's interface to the node-protocol group on its port.
    bool sendToGroup(const NodeInfo& record, const NetMessage::Buffer& buffer, int length,
                     const QHostAddress& group);
    void handleDaliEvent(const QEvent& event);
    void handleDmxEvent(const QEvent& event);
    // Ends a transfer when its flag is set.
    bool cancelTransfer(const NodeKey& key, std::uint32_t flag);

    Clock m_clock;
    DaliBackwardsReceiver m_daliReceiver;
    NetworkInterfaceMonitor m_monitor;
    DiscoveryController* m_discovery = nullptr;
    int m_tickTimer = 0;
    std::map<int, QUdpSocket*> m_sockets;
    std::map<int, QList<QNetworkAddressEntry>> m_interfaceAddresses;
    std::mutex m_tableMutex;
    NodeTable m_table;
    // Nodes dropped or refused for room since the last tick; the first of a burst is logged.
    int m_droppedForRoom = 0;
    bool m_fullTableLogged = false;
    NodeKey m_selected;
    NodeKey m_identify;
    std::set<NodeKey> m_marked;
    std::map<std::pair<QString, std::uint16_t>, DirectNodeEntry> m_directNodes;

    // The wait machinery.
    int m_expectedReply = 0;
    int m_replyResult = 0;
    QTimer* m_waitTimer = nullptr;
    QEventLoop* m_loop = nullptr;
    QPointer<NodeEntry> m_waitNode;

    // Remembered logins: the user name and the password digest, in memory only.
    struct RememberedLogin
    {
        QString userName;
        QByteArray digest;
    };
    std::map<NodeKey, RememberedLogin> m_remembered;
    SaltSource m_salt;
    NodeKey m_logStream;
    std::int64_t m_downloadLimit = NodeEntry::defaultDownloadLimit;
    std::int64_t m_overrideDownloadLimit = NodeEntry::defaultOverrideDownloadLimit;

    // DALI queues by (key, port code, interface index); pending commands by (address kind,
    // address, command byte), each a value and eight data bytes.
    struct DaliPending
    {
        std::uint8_t value = 0;
        std::array<std::uint8_t, 8> data{};
    };
    struct DaliQueue
    {
        std::map<std::tuple<int, std::uint8_t, std::uint8_t>, DaliPending> pending;
        QTimer* timer = nullptr;
    };
    using DaliQueueKey = std::tuple<NodeKey, std::uint8_t, std::uint8_t, std::uint32_t>;
    std::map<DaliQueueKey, DaliQueue> m_daliQueues;
};
