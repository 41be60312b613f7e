// The one engine that talks to the DALI bus of a DALI interface of the open project, through the
// session of the controller that carries the bus. It follows whether that controller is known,
// logged in and reports the line (the online state), offers the DALI operations as actions while
// the bus is reachable and idle, sends the forward frames and matches each answer to the frame
// it belongs to, drives the step machines of the operations, highlights the selected ballast and
// makes emergency ballasts identify themselves. It keeps per interface one ballast model for
// each frame type. The application engine owns it (member 29); the DALI discovery wizard drives
// it. Main thread only.
#pragma once

#include "appengine/dali_ballast_model.h"
#include "model/dali_device_instances.h"
#include "model/node_key.h"
#include "protocols/dali/dali_part103.h"
#include "protocols/dali_addressing.h"
#include "protocols/dali_backward_frame.h"

#include "archive/object_base.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class LiveOutputNodeAccess;
class NodeControllerAccess;
class PatchCache;
class QAction;
class QTimer;
class RemoteDevice;

namespace Archive {
template <class T> class ArrayChange;
class ObjectChangeSignal;
} // namespace Archive

enum class DaliControllerOnlineState : std::uint32_t {
    NoInterface = 0,
    NoController = 1,
    NoDevice = 2,
    DeviceNotFound = 3,
    NotAuthenticated = 4,
    InterfaceUnavailable = 5,
    Online = 6,
    Unknown = 7
};

// The operation actions of one frame type; null where the frame type has no such action.
struct DaliActionSet
{
    QAction* address = nullptr;
    QAction* findAddressed = nullptr;
    QAction* highlight = nullptr;
    QAction* identifyEmergency = nullptr;
    QAction* discoverGroups = nullptr;
    QAction* queryInstances = nullptr;
    QAction* readdressAll = nullptr;
    QAction* resolveClash = nullptr;
    QAction* uploadConfiguration = nullptr;
};

// A forward frame on its way: its frame word and whether its answer moves a step machine on.
struct PendingFrame
{
    std::uint32_t data = 0;
    bool advances = false;
};

// One patched ballast of a configuration upload: its fixture, the patch record's 64-bit field
// and its DALI short address.
struct ConfigureTarget
{
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    std::uint64_t patchGroup = 0;
    std::uint32_t address = 0;
};

class DaliController : public QObject
{
    Q_OBJECT

public:
    enum class Operation : std::uint32_t {
        Idle = 0,
        FindAddressedBallasts = 1,
        AddressBallasts = 2,
        ConfigureBallasts = 3,
        DiscoverBallastGroups = 4,
        FindAddressedControls = 5,
        AddressControls = 6,
        ConfigureControls = 7,
        DiscoverControlGroups = 8,
        QueryInstances = 9
    };
    static constexpr int queryMilliseconds = 2000;
    static constexpr int answerMilliseconds = 500;
    static constexpr int identifyMilliseconds = 5000;
    static constexpr int addressQueryTotal = 192;
    static constexpr int addressingMilliseconds = 10000;
    static constexpr int randomisePauseMilliseconds = 200;
    static constexpr int programPauseMilliseconds = 50;
    // The random-address space of the addressing run, its progress total.
    static constexpr int addressingTotal = 16777216;
    static constexpr int configurationTotal = 64;
    static constexpr int groupQueryTotal = 128;

    // The node seams may be null (no controller connections): the controller then finds no
    // device and sends nothing. Neither seam nor the patch cache is owned.
    DaliController(NodeControllerAccess* nodes, LiveOutputNodeAccess* live, PatchCache* patchCache,
                   QObject* parent = nullptr);
    ~DaliController() override;

    void setInterface(Archive::ObjectId interfaceId);
    // The project is closing: no interface, and every ballast model goes.
    void clearInterface();
    void setMode(Dali::FrameType mode);
    const DaliActionSet& actions(Dali::FrameType frameType) const;
    // The model of the current mode for the interface; null when there is none.
    DaliBallastModel* ballastModel(Archive::ObjectId interfaceId) const;
    void setSelectedAddress(int address);
    // Moves the device at one short address to another, swapping it with a device found there;
    // nothing for a clash at the destination, equal or out-of-range addresses or while not
    // Online.
    void moveBallast(int from, int to);
    // Readdresses the devices of one clashing short address (0-63).
    void resolveClash(int address);
    void abortOperation();
    // The upload of the interface's configuration, reached through the upload actions.
    void configureAllOnInterface(Archive::ObjectId interfaceId);

    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onRemoteDevicesChanged(const Archive::ArrayChange<RemoteDevice>& change);

    Archive::ObjectId interfaceId() const { return m_interfaceId; }
    Archive::ObjectId controllerId() const { return m_controllerId; }
    DaliControllerOnlineState onlineState() const { return m_onlineState; }
    Operation operation() const { return m_operation; }
    Dali::FrameType mode() const { return m_mode; }
    const NodeKey& nodeKey() const { return m_nodeKey; }
    const std::array<std::uint8_t, 2>& route() const { return m_route; }
    std::uint32_t daliLine() const { return m_daliLine; }
    int selectedAddress() const { return m_selectedAddress; }
    int highlightedAddress() const { return m_highlightedAddress; }
    // The short address the next device found by the addressing run receives.
    std::uint32_t addressingTarget() const { return m_target; }
    Archive::ObjectId configuringInterface() const { return m_configuringInterface; }
    const std::deque<PendingFrame>& pendingFrames() const { return m_pending; }
    // Interfaces whose DALI patch changed since their last configuration upload.
    const std::set<Archive::ObjectId>& changedInterfaces() const { return m_changedInterfaces; }

signals:
    void onlineStateChanged(DaliControllerOnlineState state);
    void modeChanged(Dali::FrameType mode);
    void interfaceChanged(Archive::ObjectId interfaceId);
    void progress(int progress, int total);
    void progressText(QString text);
    void groupsDiscovered(std::map<uint, DaliGroupMembership> membership, Dali::FrameType type);
    void instancesDiscovered(std::map<Dali::Part103::Address, DaliDeviceInstances> instances);
    void error(QString text);

private:
    struct NodeFlags
    {
        bool known = false;
        bool authenticated = false;
        bool routePresent = false;
        bool operator!=(const NodeFlags& other) const
        {
            return known != other.known || authenticated != other.authenticated ||
                   routePresent != other.routePresent;
        }
    };
    using ModelPair =
        std::pair<std::unique_ptr<DaliBallastModel>, std::unique_ptr<DaliBallastModel>>;

    // The slots of the actions, reached only through them: each finds its frame type from the
    // triggering action (an action of neither set ends the process) and runs only while
    // Online; the toggles follow their action's check state.
    void queryAddressed();
    void discoverUnaddressed();
    void readdressAll();
    void resolveClashAction();
    void queryGroups();
    void queryInstances();
    void uploadConfiguration();
    void toggleHighlight(bool on);
    void toggleIdentify(bool on);

    void buildActions();
    QAction* addAction(const QString& text, Dali::FrameType frameType,
                       QAction* DaliActionSet::*slot, void (DaliController::*handler)());
    QAction* addToggle(const QString& text, QAction* DaliActionSet::*slot,
                       void (DaliController::*handler)(bool));
    void updateActions();

    void refreshNodeBinding();
    NodeFlags readNodeFlags() const;
    DaliControllerOnlineState computeOnlineState() const;
    void storeOnlineState(DaliControllerOnlineState state);
    void onNodeEvent();
    void onPatchChanged(const std::set<Archive::ObjectId>& universeIds);

    // Which set the triggering action belongs to; an action of neither ends the process.
    Dali::FrameType senderFrameType(const char* slotName, QAction* DaliActionSet::*slot,
                                    bool controlDevicesOnly = false) const;
    bool isOnline() const { return m_onlineState == DaliControllerOnlineState::Online; }
    DaliBallastModel* currentModel() const { return ballastModel(m_interfaceId); }

    void setOperation(Operation operation);
    void sendStartFrames();
    void sendEndFrames();
    void sendFrame(const Dali::BackwardsMessage& frame, bool advances);
    void sendTwice(const Dali::BackwardsMessage& frame);
    void sendIdentification();
    void requestLevel(int address, std::uint8_t level);
    void onBackwardFrame(const Dali::BackwardFrame& frame);
    void disconnectStepTimer();

    // The address query (operations 1 and 5).
    void startAddressQuery();
    void runQueryStep();
    void onQueryAnswer(const Dali::BackwardFrame& frame);
    void onQueryTimeout();
    void finishAddressQuery();

    // The addressing run (operations 2 and 6).
    void startAddressing(std::uint32_t initialiseType, std::uint8_t initialiseValue);
    void runAddressing();
    // Runs one step; true when it sent frames to be answered.
    bool addressingStep();
    bool sendSearchByte(std::uint8_t value, std::uint8_t& sent, std::uint16_t gearCommand,
                        std::uint8_t deviceOpcode);
    void evaluateCompare();
    void checkProgrammedAddress();
    void onAddressingAnswer(const Dali::BackwardFrame& frame);
    void onAddressingTimeout();
    void finishAddressing();
    // Frames of the random-address search in the current mode's part.
    void sendSpecial(std::uint16_t gearCommand, std::uint8_t deviceOpcode, std::uint8_t data,
                     bool advances);
    void sendInitialise(std::uint32_t type, std::uint8_t value, bool advances);
    void sendProgramShortAddress(std::uint8_t address, bool advances);
    void awaitAddressing(int answers);

    // The configuration upload (operations 3 and 7).
    void startConfiguration();
    void runConfigurationPass();
    // Runs the step at the step index; true when it sent frames.
    bool configurationStep();
    bool gearValueStep(std::uint8_t step);
    bool gearGroupStep();
    bool deviceGroupStep();
    bool gearSceneStep();
    bool instanceStep(std::uint8_t step);
    void writeGearValue(std::uint8_t command, std::uint8_t operand, std::uint8_t value);
    void advanceConfigurationStep();
    void onConfigurationAnswer();
    void onConfigurationTimeout();
    void finishConfiguration();

    // The group and instance queries (operations 4, 8 and 9).
    void startGroupQuery();
    void performQueryGroupsStep();
    void onGroupAnswer(const Dali::BackwardFrame& frame);
    void advanceGroupQuery();
    void finishGroupQuery();
    void startInstanceQuery();
    void performQueryInstancesStep();
    void onInstanceAnswer(const Dali::BackwardFrame& frame);
    void onInstanceTimeout();
    void completeInstanceAddress();

    Archive::ObjectId m_interfaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_controllerId = Archive::INVALID_OBJECT;
    std::map<Dali::Part103::Address, DaliDeviceInstances> m_instanceResults;
    std::pair<std::uint32_t, std::uint32_t> m_owner{Archive::INVALID_OBJECT,
                                                    Archive::INVALID_OBJECT};
    std::uint32_t m_daliLine = Archive::INVALID_OBJECT;
    NodeKey m_nodeKey;
    std::array<std::uint8_t, 2> m_route{{255, 0}};
    NodeFlags m_nodeFlags;
    Dali::FrameType m_mode = Dali::FrameType::ControlGear;
    QPointer<NodeControllerAccess> m_nodes;
    LiveOutputNodeAccess* m_live = nullptr;
    PatchCache* m_patchCache = nullptr;
    std::map<Dali::FrameType, DaliActionSet> m_actions;
    DaliControllerOnlineState m_onlineState = DaliControllerOnlineState::Unknown;
    Operation m_operation = Operation::Idle;
    std::set<Archive::ObjectId> m_changedInterfaces;
    int m_selectedAddress = -1;
    std::map<Archive::ObjectId, ModelPair> m_models;
    QTimer* m_stepTimer = nullptr;
    QTimer* m_identifyTimer = nullptr;
    std::deque<PendingFrame> m_pending;
    // Query state: the operation, its step (17 the address is complete, 18 none runs), the
    // address.
    std::uint32_t m_queryKind = 0;
    std::uint32_t m_queryStep = 18;
    std::int32_t m_queryAddress = -1;
    std::int32_t m_instanceIndex = -1;
    // Addressing state: the target short address, the step (11 finished), the INITIALISE
    // selection, the step after the search address, the echoes awaited, the negative COMPAREs
    // counted, the bounds and the search address, the search bytes last sent in this run.
    std::uint32_t m_target = 0;
    std::uint32_t m_addressingStep = 11;
    std::uint32_t m_initialiseType = 0;
    std::uint8_t m_initialiseValue = 255;
    std::uint32_t m_stepAfterSearch = 11;
    std::int32_t m_answersAwaited = 0;
    std::uint32_t m_compareRepeats = 0;
    std::uint32_t m_upperBound = 0xFFFFFF;
    std::uint32_t m_lowerBound = 0;
    std::uint32_t m_searchAddress = 0xFFFFFF;
    std::uint8_t m_sentLow = 0;
    std::uint8_t m_sentMiddle = 0;
    std::uint8_t m_sentHigh = 0;
    // Every short address is given: a further device found ends the run unprogrammed.
    bool m_noTarget = false;
    Dali::BackwardFrame m_lastAnswer;
    // Configuration state.
    Archive::ObjectId m_configuringInterface = Archive::INVALID_OBJECT;
    std::array<std::uint8_t, 9> m_gearSteps{};
    std::array<std::uint8_t, 6> m_deviceSteps{};
    std::uint32_t m_runKind = 0;
    std::uint8_t m_stepIndex = 127;
    std::vector<ConfigureTarget> m_targets;
    std::uint32_t m_targetIndex = 0;
    std::uint32_t m_lastTargetIndex = 0;
    std::uint32_t m_subIndex = 0;
    std::uint32_t m_configurationAwaited = 0;
    bool m_retried = false;
    bool m_highlightOn = false;
    int m_highlightedAddress = -1;
};

// The results of the group and instance queries as their signals carry them.
using DaliGroupMembershipMap = std::map<uint, DaliGroupMembership>;
using DaliInstanceResults = std::map<Dali::Part103::Address, DaliDeviceInstances>;

Q_DECLARE_METATYPE(DaliControllerOnlineState)
Q_DECLARE_METATYPE(Dali::FrameType)
Q_DECLARE_METATYPE(DaliGroupMembershipMap)
Q_DECLARE_METATYPE(DaliInstanceResults)
