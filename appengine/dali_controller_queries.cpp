// The group and instance queries of the DALI controller: every short address is asked for its
// groups (two questions for control gear, four for control devices), every control device for
// its capabilities, its instances and their settings. Results go into the ballast model and the
// instance results and are reported once at the end.
#include "appengine/dali_controller.h"
#include "appengine/dali_controller_detail.h"

#include "protocols/dali/dali_part103_texts.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/debug_print.h"

#include <QTimer>

namespace {

using namespace DaliControllerDetail;

constexpr std::uint32_t firstGroupStep = 3;
constexpr std::uint32_t lastGearGroupStep = 4;
constexpr std::uint32_t lastDeviceGroupStep = 6;
constexpr std::uint32_t deviceGroupTotal = 256;
constexpr std::uint16_t queryGroupsLow = 192;
constexpr std::uint8_t queryDeviceGroupsFirst = 0x41;

// The steps of the instance query and their opcodes.
enum InstanceStep : std::uint32_t {
    CapabilitiesStep = 7,
    InstanceCountStep = 8,
    InstanceTypeStep = 9,
    InstanceEnabledQueryStep = 10,
    PrimaryGroupQueryStep = 11,
    EventSchemeQueryStep = 12,
    EventPriorityQueryStep = 13,
    FilterLowStep = 14,
    FilterHighStep = 16
};
constexpr std::uint8_t instanceOpcodes[] = {0x46, 0x35, 0x80, 0x86, 0x88,
                                            0x8B, 0x84, 0x90, 0x91, 0x92};
constexpr std::uint8_t instancesCapability = 0x02;
constexpr std::uint8_t instanceTypeLimit = 32;
constexpr std::uint8_t groupLimit = 32;
constexpr std::uint8_t eventSchemeLimit = 5;
constexpr std::uint8_t eventPriorityLimit = 6;
constexpr std::uint8_t yes = 0xFF;
constexpr std::uint8_t noValue = 255;

std::uint16_t instanceArgument(std::int32_t number)
{
    return std::uint16_t(std::uint32_t(number) << 8);
}

} // namespace

// ---- Groups ----

void DaliController::startGroupQuery()
{
    m_queryKind = std::uint32_t(m_operation);
    m_queryAddress = 0;
    m_queryStep = firstGroupStep;
    if (DaliBallastModel* model = currentModel())
        model->clearGroups();
    disconnectStepTimer();
    connect(m_stepTimer, &QTimer::timeout, this, &DaliController::advanceGroupQuery);
    performQueryGroupsStep();
}

void DaliController::performQueryGroupsStep()
{
    m_pending.clear();
    const bool devices = m_queryKind == std::uint32_t(Operation::DiscoverControlGroups);
    if (m_queryAddress >= DaliBallastModel::addressCount) {
        std::map<uint, DaliGroupMembership> membership;
        if (const DaliBallastModel* model = currentModel()) {
            const uint groups = devices ? 32 : 16;
            for (uint group = 0; group < groups; ++group) {
                DaliGroupMembership members;
                for (int address = 0; address < DaliBallastModel::addressCount; ++address) {
                    const DaliBallastModel::GroupEntry entry = model->groups(address);
                    if (entry.known && ((entry.bits >> group) & 1))
                        members.set(std::size_t(address));
                }
                if (members.any())
                    membership[group] = members;
            }
        }
        emit groupsDiscovered(membership, devices ? Dali::FrameType::ControlDevice
                                                  : Dali::FrameType::ControlGear);
        finishGroupQuery();
        return;
    }
    const std::uint32_t last = devices ? lastDeviceGroupStep : lastGearGroupStep;
    const int steps = int(last - firstGroupStep + 1);
    emit progress(m_queryAddress * steps + int(m_queryStep - firstGroupStep),
                  devices ? int(deviceGroupTotal) : groupQueryTotal);
    if (m_queryStep < firstGroupStep || m_queryStep > last)
        reportAssertionFailure("Unexpected query step in performQueryGroupsStep()", __LINE__,
                               sourceName);
    const std::uint32_t question = m_queryStep - firstGroupStep;
    if (devices)
        sendFrame(Dali::Part103::instanceFrame(deviceAt(std::uint32_t(m_queryAddress)),
                                               std::uint8_t(queryDeviceGroupsFirst + question),
                                               deviceItself()),
                  true);
    else
        sendFrame(Dali::Part102::frame(gearAt(std::uint32_t(m_queryAddress)),
                                       std::uint16_t(queryGroupsLow + question)),
                  true);
    m_stepTimer->start(queryMilliseconds);
}

void DaliController::onGroupAnswer(const Dali::BackwardFrame& frame)
{
    if (frame.answered) {
        const std::uint32_t shift = 8 * (m_queryStep - firstGroupStep);
        if (DaliBallastModel* model = currentModel())
            model->addGroupBits(m_queryAddress, std::uint32_t(frame.answer) << shift);
        _gDebugPrint("queryGroupsState[%d] %d-%d %d\n", int(m_queryAddress), int(shift),
                     int(shift + 7), int(frame.answer));
    }
    advanceGroupQuery();
}

// Answered or timed out, the query goes on with the next question.
void DaliController::advanceGroupQuery()
{
    const std::uint32_t last = m_queryKind == std::uint32_t(Operation::DiscoverControlGroups)
                                   ? lastDeviceGroupStep
                                   : lastGearGroupStep;
    if (m_queryStep != queryComplete && m_queryStep != queryIdle) {
        if (m_queryStep >= last) {
            ++m_queryAddress;
            m_queryStep = firstGroupStep;
        } else {
            ++m_queryStep;
        }
    }
    performQueryGroupsStep();
}

void DaliController::finishGroupQuery()
{
    m_queryAddress = -1;
    m_queryStep = queryIdle;
    disconnectStepTimer();
    m_stepTimer->stop();
    emit progress(groupQueryTotal, groupQueryTotal);
    setOperation(Operation::Idle);
    updateActions();
    if (m_mode == Dali::FrameType::ControlDevice)
        actions(Dali::FrameType::ControlDevice).queryInstances->trigger();
}

// ---- Instances ----

void DaliController::startInstanceQuery()
{
    m_queryKind = std::uint32_t(m_operation);
    m_queryAddress = 0;
    m_instanceIndex = 0;
    m_queryStep = CapabilitiesStep;
    m_instanceResults.clear();
    disconnectStepTimer();
    connect(m_stepTimer, &QTimer::timeout, this, &DaliController::onInstanceTimeout);
    emit progress(0, configurationTotal);
    performQueryInstancesStep();
}

void DaliController::performQueryInstancesStep()
{
    m_pending.clear();
    if (m_queryAddress >= DaliBallastModel::addressCount) {
        m_queryAddress = -1;
        m_instanceIndex = -1;
        m_queryStep = queryIdle;
        disconnectStepTimer();
        m_stepTimer->stop();
        emit instancesDiscovered(m_instanceResults);
        emit progress(configurationTotal, configurationTotal);
        emit progress(groupQueryTotal, groupQueryTotal);
        setOperation(Operation::Idle);
        updateActions();
        return;
    }
    if (m_queryStep < CapabilitiesStep || m_queryStep > FilterHighStep)
        reportAssertionFailure("Unexpected query step in performQueryInstancesStep()", __LINE__,
                               sourceName);
    const auto address = deviceAt(std::uint32_t(m_queryAddress));
    DaliDeviceInstances& entry = m_instanceResults[address];
    if (m_queryStep == CapabilitiesStep)
        entry.setFlags(0);
    else if (m_queryStep == InstanceCountStep)
        entry.reset(0);
    else if (m_queryStep == InstanceTypeStep)
        entry.setInstanceType(std::uint8_t(m_instanceIndex), noValue);
    const std::uint8_t opcode = instanceOpcodes[m_queryStep - CapabilitiesStep];
    const Dali::Part103::InstanceSelector selector =
        m_queryStep <= InstanceCountStep
            ? deviceItself()
            : Dali::Part103::InstanceSelector{0, std::uint8_t(m_instanceIndex)};
    sendFrame(Dali::Part103::instanceFrame(address, opcode, selector), true);
    m_stepTimer->start(queryMilliseconds);
}

void DaliController::onInstanceAnswer(const Dali::BackwardFrame& frame)
{
    const int address = m_queryAddress;
    const int number = m_instanceIndex;
    DaliDeviceInstances& entry = m_instanceResults[deviceAt(std::uint32_t(address))];
    const std::uint16_t instance = instanceArgument(number);
    const std::uint8_t byte = frame.answer;
    const bool answered = frame.answered;
    switch (m_queryStep) {
    case CapabilitiesStep:
        entry.setFlags(answered ? byte : 0);
        _gDebugPrint("queryDeviceCapabilities[%u] %u\n", unsigned(address),
                     unsigned(entry.flags()));
        break;
    case InstanceCountStep:
        entry.reset(answered ? byte : 0);
        _gDebugPrint("queryInstanceCount[%d] %d\n", address, int(entry.instanceCount()));
        break;
    case InstanceTypeStep: {
        const std::uint8_t type = answered && byte < instanceTypeLimit ? byte : noValue;
        entry.setInstanceType(std::uint8_t(number), type);
        _gDebugPrint("queryInstanceType[%d/%d] %d (%s)\n", address, number, int(type),
                     qPrintable(Dali::Part103::instanceTypeName(type)));
        break;
    }
    case InstanceEnabledQueryStep:
        entry.setInstanceEnabled(instance, answered && byte == yes);
        _gDebugPrint("queryInstanceEnabled[%d/%d] %d\n", address, number,
                     int(answered && byte == yes));
        break;
    case PrimaryGroupQueryStep: {
        const std::uint8_t group = answered && byte < groupLimit ? byte : noValue;
        entry.setInstancePrimaryGroup(instance, std::uint16_t(group << 8));
        _gDebugPrint("queryInstancePrimaryGroup[%d/%d] %d\n", address, number, int(group));
        break;
    }
    case EventSchemeQueryStep:
        if (answered && byte < eventSchemeLimit)
            entry.setInstanceEventScheme(instance, byte);
        _gDebugPrint("queryInstanceEventScheme[%d/%d] %d\n", address, number, int(byte));
        break;
    case EventPriorityQueryStep:
        if (answered && byte < eventPriorityLimit)
            entry.setInstanceEventPriority(instance, byte);
        _gDebugPrint("queryInstanceEventPriority[%d/%d] %d\n", address, number, int(byte));
        break;
    default:
        if (answered) {
            const DaliInstanceInfo info = entry.instance(std::uint8_t(number));
            const std::uint32_t shift = 8 * (m_queryStep - FilterLowStep);
            const std::uint32_t filter =
                (info.eventFilter & ~(0xFFu << shift)) | (std::uint32_t(byte) << shift);
            entry.setInstanceEventFilter(instance, info.instanceType, filter);
            _gDebugPrint("queryInstanceEventFilter[%d/%d] %d (%d)\n", address, number, int(byte),
                         int(filter));
        }
        break;
    }

    // The next question.
    if (m_queryStep == CapabilitiesStep) {
        if (entry.flags() & instancesCapability)
            m_queryStep = InstanceCountStep;
        else
            return completeInstanceAddress();
    } else if (m_queryStep == InstanceCountStep) {
        if (entry.instanceCount() != 0)
            m_queryStep = InstanceTypeStep;
        else
            return completeInstanceAddress();
    } else {
        ++m_instanceIndex;
        if (m_instanceIndex >= int(entry.instanceCount())) {
            m_instanceIndex = 0;
            if (m_queryStep >= FilterHighStep)
                return completeInstanceAddress();
            ++m_queryStep;
        }
    }
    performQueryInstancesStep();
}

void DaliController::completeInstanceAddress()
{
    m_queryStep = CapabilitiesStep;
    m_instanceIndex = 0;
    ++m_queryAddress;
    emit progress(m_queryAddress, configurationTotal);
    performQueryInstancesStep();
}

// A question without answer is skipped; the instance index stays.
void DaliController::onInstanceTimeout()
{
    if (m_queryStep >= FilterHighStep) {
        m_queryStep = CapabilitiesStep;
        ++m_queryAddress;
    } else {
        ++m_queryStep;
    }
    performQueryInstancesStep();
}
