// The configuration upload of the DALI controller: the project's levels, fade settings, prolong
// time, groups and scenes into the patched control gear of the interface, and the device groups
// and instance settings into the control devices of its 64 short addresses. Every value goes
// through a data transfer register, then its store command twice, and each step waits for the
// echoes of its frames, with one retry.
#include "appengine/dali_controller.h"
#include "appengine/dali_controller_detail.h"

#include "appengine/usage_tracker.h"
#include "model/dali_interface.h"
#include "model/dali_scene.h"
#include "model/dali_scene_directory.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "output/dali_patch_address.h"
#include "output/patch_cache.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include "zelkor_core/assertions.h"

#include <QTimer>

namespace {

using namespace DaliControllerDetail;

constexpr std::uint8_t listFinished = 127;
constexpr std::uint8_t listFinishedToo = 128;
constexpr std::uint8_t gearFrameType = 16;
constexpr std::uint8_t deviceFrameType = 24;

// The steps of the two kinds of run.
enum ConfigurationStep : std::uint8_t {
    MinimumLevelStep = 0,
    MaximumLevelStep = 1,
    PowerOnLevelStep = 2,
    FailureLevelStep = 3,
    FadeTimeStep = 4,
    FadeRateStep = 5,
    ProlongTimeStep = 6,
    GroupStep = 7,
    SceneStep = 8,
    InstanceEnabledStep = 9,
    PrimaryGroupStep = 10,
    EventSchemeStep = 11,
    EventPriorityStep = 12,
    EventFilterStep = 13
};

// IEC 62386-102 numbers: DTR0, ENABLE DEVICE TYPE, the stores, the groups and scenes.
constexpr std::uint16_t enableDeviceTypeCommand = 272;
constexpr std::uint8_t storeMaxLevel = 42;
constexpr std::uint8_t storeMinLevel = 43;
constexpr std::uint8_t storeFailureLevel = 44;
constexpr std::uint8_t storePowerOnLevel = 45;
constexpr std::uint8_t storeFadeTime = 46;
constexpr std::uint8_t storeFadeRate = 47;
constexpr std::uint8_t storeProlongTime = 239;
constexpr std::uint8_t storeScene = 64;
constexpr std::uint8_t addToGroup = 96;
constexpr std::uint8_t removeFromGroup = 112;
constexpr std::uint8_t firstExtendedCommand = 224;
constexpr std::uint8_t lastExtendedCommand = 253;
constexpr std::uint8_t emergencyType = 1;
constexpr std::uint32_t gearGroupCount = 16;
constexpr std::uint32_t sceneCount = 16;
// IEC 62386-103: the data transfer registers and the device and instance commands.
constexpr std::uint8_t deviceDtr1 = 0x31;
constexpr std::uint8_t deviceDtr2 = 0x32;
constexpr std::uint8_t addToDeviceGroupsLow = 0x19;
constexpr std::uint8_t removeFromDeviceGroupsLow = 0x1B;
constexpr std::uint8_t setEventPriority = 0x61;
constexpr std::uint8_t enableInstance = 0x62;
constexpr std::uint8_t disableInstance = 0x63;
constexpr std::uint8_t setPrimaryInstanceGroup = 0x64;
constexpr std::uint8_t setEventScheme = 0x67;
constexpr std::uint8_t setEventFilter = 0x68;

Archive::ConstObjectPtr<DaliInterface> configuredInterface(Archive::ObjectId id)
{
    return Archive::ConstObjectPtr<DaliInterface>::find(id);
}

bool groupHolds(const Archive::ConstObjectPtr<DaliInterface>& dali, std::uint8_t frameType,
                std::uint32_t group, std::uint32_t address)
{
    if (!dali || !dali->hasGroup(frameType, group))
        return false;
    return dali->groups(frameType).at(group).hasMember(int(address));
}

std::optional<Dali::BackwardsMessage> deviceRegister(std::uint8_t opcode, std::uint8_t value)
{
    return Dali::Part103::specialFrame(opcode, std::nullopt, value);
}

} // namespace

void DaliController::configureAllOnInterface(Archive::ObjectId interfaceId)
{
    if (!isOnline() || m_operation != Operation::Idle)
        return;
    const QObject* action = sender();
    m_configuringInterface = interfaceId;
    m_targets.clear();
    if (action && action == actions(Dali::FrameType::ControlGear).uploadConfiguration) {
        if (m_patchCache) {
            const std::uint32_t universe = UsageTracker::getDaliInterfaceUniverse(interfaceId);
            for (const auto& entry : m_patchCache->recordsOfUniverse(universe))
                m_targets.push_back(ConfigureTarget{entry.fixtureId, entry.patchGroup,
                                                    daliShortAddressOfRecord(entry)});
        }
        if (m_targets.empty()) {
            m_configuringInterface = Archive::INVALID_OBJECT;
            return;
        }
        emit progressText(tr("Configuring ballasts..."));
        setOperation(Operation::ConfigureBallasts);
    } else if (action && action == actions(Dali::FrameType::ControlDevice).uploadConfiguration) {
        emit progressText(tr("Configuring control devices..."));
        setOperation(Operation::ConfigureControls);
    } else {
        reportAssertionFailure("Unexpected sender to configureAllOnInterface()", __LINE__,
                               sourceName);
    }
}

void DaliController::startConfiguration()
{
    m_targetIndex = 0;
    m_lastTargetIndex = m_operation == Operation::ConfigureBallasts
                            ? std::uint32_t(m_targets.size()) - 1
                            : std::uint32_t(DaliBallastModel::addressCount - 1);
    m_subIndex = 0;
    m_gearSteps = {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
    m_deviceSteps = {{7, 9, 10, 11, 12, 13}};
    m_runKind = std::uint32_t(m_operation);
    m_stepIndex = 0;
    m_retried = false;
    disconnectStepTimer();
    connect(m_stepTimer, &QTimer::timeout, this, &DaliController::onConfigurationTimeout);
    emit progress(0, configurationTotal);
    runConfigurationPass();
}

void DaliController::runConfigurationPass()
{
    m_pending.clear();
    while (m_operation == Operation::ConfigureBallasts ||
           m_operation == Operation::ConfigureControls) {
        while (m_stepIndex == listFinished || m_stepIndex == listFinishedToo) {
            if (m_targetIndex >= m_lastTargetIndex) {
                finishConfiguration();
                return;
            }
            ++m_targetIndex;
            emit progress(int(m_targetIndex), configurationTotal);
            m_subIndex = 0;
            m_stepIndex = 0;
        }
        if (configurationStep()) {
            m_stepTimer->start(queryMilliseconds);
            return;
        }
    }
}

void DaliController::advanceConfigurationStep()
{
    if (m_stepIndex == listFinished || m_stepIndex == listFinishedToo)
        return;
    ++m_stepIndex;
    const std::size_t length = m_runKind == std::uint32_t(Operation::ConfigureBallasts)
                                   ? m_gearSteps.size()
                                   : m_deviceSteps.size();
    if (m_stepIndex >= length)
        m_stepIndex = listFinished;
}

bool DaliController::configurationStep()
{
    const bool gear = m_runKind == std::uint32_t(Operation::ConfigureBallasts);
    std::uint8_t step = 0;
    if (gear && m_stepIndex < m_gearSteps.size())
        step = m_gearSteps[m_stepIndex];
    else if (!gear && m_stepIndex < m_deviceSteps.size())
        step = m_deviceSteps[m_stepIndex];
    else
        reportAssertionFailure("array::at", __LINE__, sourceName);
    if (step <= ProlongTimeStep)
        return gearValueStep(step);
    if (step == GroupStep)
        return gear ? gearGroupStep() : deviceGroupStep();
    if (step == SceneStep)
        return gearSceneStep();
    return instanceStep(step);
}

// The command's number, with the scene number as operand for the scene stores.
void DaliController::writeGearValue(std::uint8_t command, std::uint8_t operand, std::uint8_t value)
{
    const auto address = gearAt(m_targets[m_targetIndex].address);
    m_configurationAwaited = 3;
    sendFrame(Dali::Part102::frame(gearBroadcast(), dtr0Command, value), true);
    if (command >= firstExtendedCommand && command <= lastExtendedCommand)
        sendFrame(Dali::Part102::frame(gearBroadcast(), enableDeviceTypeCommand, emergencyType),
                  false);
    const auto store = Dali::Part102::frame(address, command, operand);
    sendFrame(store, true);
    sendFrame(store, true);
}

bool DaliController::gearValueStep(std::uint8_t step)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(m_targets[m_targetIndex].fixtureId);
    const DaliFixtureProperties properties =
        fixture ? fixture->daliProperties() : DaliFixtureProperties();
    struct Value
    {
        const char* text;
        std::uint8_t command;
        std::uint8_t value;
    };
    const Value values[] = {
        {QT_TR_NOOP("Configuring minimum level..."), storeMinLevel, properties.minimumLevel},
        {QT_TR_NOOP("Configuring maxmimum level..."), storeMaxLevel, properties.maximumLevel},
        {QT_TR_NOOP("Configuring power on level..."), storePowerOnLevel, properties.powerOnLevel},
        {QT_TR_NOOP("Configuring failure level..."), storeFailureLevel, properties.failureLevel},
        {QT_TR_NOOP("Configuring fade time..."), storeFadeTime, properties.fadeTime},
        {QT_TR_NOOP("Configuring fade rate..."), storeFadeRate, properties.fadeRate},
        {QT_TR_NOOP("Configuring prolong time..."), storeProlongTime, properties.prolongTime},
    };
    if (step == ProlongTimeStep && !properties.useProlongTime) {
        advanceConfigurationStep();
        return false;
    }
    const Value& value = values[step];
    emit progressText(tr(value.text));
    writeGearValue(value.command, 0, value.value);
    return true;
}

bool DaliController::gearGroupStep()
{
    const std::uint32_t group = m_subIndex;
    if (group >= gearGroupCount) {
        m_subIndex = 0;
        advanceConfigurationStep();
        return false;
    }
    const std::uint32_t address = m_targets[m_targetIndex].address;
    const bool member =
        groupHolds(configuredInterface(m_interfaceId), gearFrameType, group, address);
    emit progressText(tr("Configuring group membership..."));
    m_configurationAwaited = 2;
    const auto frame = Dali::Part102::frame(
        gearAt(address), std::uint16_t(member ? addToGroup : removeFromGroup), std::uint8_t(group));
    sendFrame(frame, true);
    sendFrame(frame, true);
    return true;
}

bool DaliController::deviceGroupStep()
{
    const std::uint32_t half = m_subIndex;
    if (half >= 2) {
        m_subIndex = 0;
        advanceConfigurationStep();
        return false;
    }
    const auto dali = configuredInterface(m_interfaceId);
    std::uint16_t mask = 0;
    for (std::uint32_t i = 0; i < 16; ++i) {
        if (groupHolds(dali, deviceFrameType, 16 * half + i, m_targetIndex))
            mask = std::uint16_t(mask | (1u << i));
    }
    const auto address = deviceAt(m_targetIndex);
    const auto inverted = std::uint16_t(~mask);
    emit progressText(tr("Configuring group membership..."));
    m_configurationAwaited = 8;
    const auto writeMask = [&](std::uint16_t bits, std::uint8_t opcode) {
        if (const auto low = deviceRegister(deviceDtr1, std::uint8_t(bits)))
            sendFrame(*low, true);
        if (const auto high = deviceRegister(deviceDtr2, std::uint8_t(bits >> 8)))
            sendFrame(*high, true);
        const auto command = Dali::Part103::instanceFrame(address, opcode, deviceItself());
        sendFrame(command, true);
        sendFrame(command, true);
    };
    writeMask(inverted, std::uint8_t(removeFromDeviceGroupsLow + half));
    writeMask(mask, std::uint8_t(addToDeviceGroupsLow + half));
    return true;
}

bool DaliController::gearSceneStep()
{
    const ConfigureTarget& target = m_targets[m_targetIndex];
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(target.fixtureId);
    std::size_t elements = 0;
    if (fixture) {
        if (const auto model = Archive::findCurrentObject<FixtureModel>(fixture->fixtureModelId()))
            elements = model->elements().size();
    }
    // An element of a fixture of several elements stores no scenes of its own.
    if (elements >= 2 && target.patchGroup != 0) {
        advanceConfigurationStep();
        return false;
    }
    const std::uint32_t scene = m_subIndex;
    if (scene >= sceneCount) {
        m_subIndex = 0;
        advanceConfigurationStep();
        return false;
    }
    std::uint8_t level = 0;
    using SceneTable = Archive::ArchiveDirectory<DaliScene, 13u>;
    if (const auto table = Archive::ConstObjectPtr<SceneTable>::find(DaliSceneTable::tableId)) {
        const Archive::ObjectId sceneId = table->idForNumber(double(scene));
        if (sceneId != Archive::INVALID_OBJECT) {
            const auto stored = Archive::ConstObjectPtr<DaliScene>::find(sceneId);
            level = stored ? stored->level(target.fixtureId) : DaliScene::noLevel;
        }
    }
    writeGearValue(storeScene, std::uint8_t(scene), level);
    return true;
}

bool DaliController::instanceStep(std::uint8_t step)
{
    const auto dali = configuredInterface(m_interfaceId);
    const auto address = deviceAt(m_targetIndex);
    const std::uint32_t count = dali ? dali->instanceCount(address) : 0;
    const std::uint32_t number = m_subIndex;
    if (number >= count) {
        m_subIndex = 0;
        advanceConfigurationStep();
        return false;
    }
    const DaliInstanceInfo info = dali->instance(address, std::uint16_t(number << 8));
    const Dali::Part103::InstanceSelector instance{0, std::uint8_t(number)};
    const auto sendTwiceAdvancing = [&](std::uint8_t opcode) {
        const auto frame = Dali::Part103::instanceFrame(address, opcode, instance);
        sendFrame(frame, true);
        sendFrame(frame, true);
    };
    const auto writeValue = [&](std::uint8_t opcode, std::uint8_t value) {
        m_configurationAwaited = 3;
        if (const auto dtr = deviceRegister(deviceDtr0, value))
            sendFrame(*dtr, true);
        sendTwiceAdvancing(opcode);
    };
    switch (step) {
    case InstanceEnabledStep:
        emit progressText(tr("Configuring instance enabled..."));
        m_configurationAwaited = 2;
        sendTwiceAdvancing(info.instanceEnabled ? enableInstance : disableInstance);
        break;
    case PrimaryGroupStep:
        emit progressText(tr("Configuring instance primary group..."));
        writeValue(setPrimaryInstanceGroup, info.primaryGroup);
        break;
    case EventSchemeStep:
        emit progressText(tr("Configuring instance event scheme..."));
        writeValue(setEventScheme, std::uint8_t(info.eventScheme));
        break;
    case EventPriorityStep:
        emit progressText(tr("Configuring instance event priority..."));
        writeValue(setEventPriority, info.eventPriority);
        break;
    case EventFilterStep:
    default: {
        emit progressText(tr("Configuring instance event filter..."));
        m_configurationAwaited = 5;
        const std::uint8_t registers[] = {deviceDtr0, deviceDtr1, deviceDtr2};
        for (int i = 0; i < 3; ++i) {
            if (const auto dtr =
                    deviceRegister(registers[i], std::uint8_t(info.eventFilter >> (8 * i))))
                sendFrame(*dtr, true);
        }
        sendTwiceAdvancing(setEventFilter);
        break;
    }
    }
    return true;
}

void DaliController::onConfigurationAnswer()
{
    if (m_configurationAwaited > 0)
        --m_configurationAwaited;
    if (m_configurationAwaited > 0) {
        m_stepTimer->start(answerMilliseconds);
        return;
    }
    m_retried = false;
    const bool gear = m_runKind == std::uint32_t(Operation::ConfigureBallasts);
    std::uint8_t step = 0;
    if (gear && m_stepIndex < m_gearSteps.size())
        step = m_gearSteps[m_stepIndex];
    else if (!gear && m_stepIndex < m_deviceSteps.size())
        step = m_deviceSteps[m_stepIndex];
    if (step >= GroupStep && step <= EventFilterStep)
        ++m_subIndex;
    else
        advanceConfigurationStep();
    runConfigurationPass();
}

void DaliController::onConfigurationTimeout()
{
    if (!m_retried) {
        m_retried = true;
        runConfigurationPass();
        return;
    }
    finishConfiguration();
    emit error(tr("Timeout during configure process"));
}

void DaliController::finishConfiguration()
{
    emit progress(configurationTotal, configurationTotal);
    m_targets.clear();
    m_changedInterfaces.erase(m_configuringInterface);
    m_configuringInterface = Archive::INVALID_OBJECT;
    disconnectStepTimer();
    m_stepTimer->stop();
    setOperation(Operation::Idle);
    updateActions();
}
