// The addressing run of the DALI controller (the random-address search of IEC 62386-102 and
// -103 that gives short addresses to devices), the clash resolution that starts it for one
// address, and the direct move of a device to another short address.
#include "appengine/dali_controller.h"
#include "appengine/dali_controller_detail.h"

#include "zelkor_core/thread.h"

#include <QTimer>

namespace {

using namespace DaliControllerDetail;

// The steps of the addressing machine.
enum AddressingStep : std::uint32_t {
    InitialiseStep = 0,
    RandomiseStep = 1,
    PauseStep = 2,
    SearchLowStep = 3,
    SearchMiddleStep = 4,
    SearchHighStep = 5,
    CompareStep = 6,
    EvaluateStep = 7,
    ProgramStep = 8,
    QueryShortAddressStep = 9,
    CheckStep = 10,
    FinishedStep = 11
};

constexpr std::uint32_t searchTop = 0xFFFFFF;
// A negative COMPARE is believed after this many repeats (nine answers in all).
constexpr std::uint32_t compareRepeatLimit = 8;

// IEC 62386-102 special commands by number, and the IEC 62386-103 special-command opcodes.
constexpr std::uint16_t terminateCommand = 256;
constexpr std::uint16_t initialiseCommand = 258;
constexpr std::uint16_t randomiseCommand = 259;
constexpr std::uint16_t compareCommand = 260;
constexpr std::uint16_t withdrawCommand = 261;
constexpr std::uint16_t searchHighCommand = 264;
constexpr std::uint16_t searchMiddleCommand = 265;
constexpr std::uint16_t searchLowCommand = 266;
constexpr std::uint16_t programCommand = 267;
constexpr std::uint16_t queryShortAddressCommand = 269;
constexpr std::uint16_t storeShortAddressCommand = 128;
constexpr std::uint8_t deviceTerminate = 0x00;
constexpr std::uint8_t deviceInitialise = 0x01;
constexpr std::uint8_t deviceRandomise = 0x02;
constexpr std::uint8_t deviceCompare = 0x03;
constexpr std::uint8_t deviceWithdraw = 0x04;
constexpr std::uint8_t deviceSearchHigh = 0x05;
constexpr std::uint8_t deviceSearchMiddle = 0x06;
constexpr std::uint8_t deviceSearchLow = 0x07;
constexpr std::uint8_t deviceProgram = 0x08;
constexpr std::uint8_t deviceQueryShortAddress = 0x0A;
constexpr std::uint8_t deviceSetShortAddress = 0x14;
// PROGRAM SHORT ADDRESS with MASK: the device keeps no short address.
constexpr std::uint8_t maskAddress = 0xFF;

// A part-102 short-address answer: 0AAAAAA1 gives A, any other byte none (0xFF).
std::uint8_t gearShortAddress(std::uint8_t answer)
{
    if (answer == 0xFF || (answer & 1) == 0)
        return 0xFF;
    return std::uint8_t(answer >> 1);
}

} // namespace

// ---- Starting ----

void DaliController::startAddressing(std::uint32_t initialiseType, std::uint8_t initialiseValue)
{
    m_addressingStep = InitialiseStep;
    m_initialiseType = initialiseType;
    m_initialiseValue = initialiseValue;
    m_noTarget = false;
}

void DaliController::resolveClash(int address)
{
    DaliBallastModel* model = currentModel();
    if (!model || !isShortAddress(address) || !isOnline() || m_operation != Operation::Idle)
        return;
    setSelectedAddress(-1);
    m_target = std::uint32_t(address);
    startAddressing(1, std::uint8_t(address));
    model->remove(address);
    emit progressText(tr("Resolving clash..."));
    setOperation(m_mode == Dali::FrameType::ControlGear ? Operation::AddressBallasts
                                                        : Operation::AddressControls);
}

// ---- Frames ----

void DaliController::sendSpecial(std::uint16_t gearCommand, std::uint8_t deviceOpcode,
                                 std::uint8_t data, bool advances)
{
    if (m_operation == Operation::AddressControls ||
        (m_operation != Operation::AddressBallasts && m_mode == Dali::FrameType::ControlDevice)) {
        if (const auto frame = Dali::Part103::specialFrame(deviceOpcode, std::nullopt, data))
            sendFrame(*frame, advances);
    } else {
        sendFrame(Dali::Part102::frame(gearBroadcast(), gearCommand, data), advances);
    }
}

// Type 0: the devices without a short address; 1: the devices of one short address; 3: all.
void DaliController::sendInitialise(std::uint32_t type, std::uint8_t value, bool advances)
{
    const bool devices =
        m_operation == Operation::AddressControls ||
        (m_operation != Operation::AddressBallasts && m_mode == Dali::FrameType::ControlDevice);
    const Dali::AddressType kind = type == 0   ? Dali::AddressType::Unaddressed
                                   : type == 1 ? Dali::AddressType::Short
                                               : Dali::AddressType::Broadcast;
    const std::uint8_t address = type == 1 ? value : 0;
    if (devices) {
        if (const auto frame = Dali::Part103::specialFrame(deviceInitialise,
                                                           Dali::Part103::Address(kind, address)))
            sendFrame(*frame, advances);
    } else {
        sendFrame(Dali::Part102::frame(Dali::Part102::Address(kind, address), initialiseCommand),
                  advances);
    }
}

// A short address 0-63 or MASK (0xFF); part 102 carries the address as 0AAAAAA1, part 103 as it
// is.
void DaliController::sendProgramShortAddress(std::uint8_t address, bool advances)
{
    const bool devices =
        m_operation == Operation::AddressControls ||
        (m_operation != Operation::AddressBallasts && m_mode == Dali::FrameType::ControlDevice);
    if (devices) {
        if (const auto frame = Dali::Part103::specialFrame(deviceProgram, std::nullopt, address))
            sendFrame(*frame, advances);
    } else {
        sendFrame(Dali::Part102::frame(gearBroadcast(), programCommand, address), advances);
    }
}

// ---- The step machine ----

void DaliController::awaitAddressing(int answers)
{
    m_answersAwaited = answers;
}

void DaliController::runAddressing()
{
    m_pending.clear();
    bool sent = false;
    while (!sent && m_addressingStep != FinishedStep &&
           (m_operation == Operation::AddressBallasts || m_operation == Operation::AddressControls))
        sent = addressingStep();
    if (sent && m_addressingStep != FinishedStep)
        m_stepTimer->start(addressingMilliseconds);
}

bool DaliController::sendSearchByte(std::uint8_t value, std::uint8_t& sent,
                                    std::uint16_t gearCommand, std::uint8_t deviceOpcode)
{
    if (value == sent)
        return false;
    sent = value;
    awaitAddressing(1);
    sendSpecial(gearCommand, deviceOpcode, value, true);
    return true;
}

bool DaliController::addressingStep()
{
    switch (m_addressingStep) {
    case InitialiseStep:
        emit progress(0, addressingTotal);
        disconnectStepTimer();
        connect(m_stepTimer, &QTimer::timeout, this, &DaliController::onAddressingTimeout);
        m_upperBound = m_searchAddress = searchTop;
        m_lowerBound = 0;
        m_sentLow = m_sentMiddle = m_sentHigh = 0;
        awaitAddressing(2);
        m_addressingStep = RandomiseStep;
        sendInitialise(m_initialiseType, m_initialiseValue, true);
        sendInitialise(m_initialiseType, m_initialiseValue, true);
        return true;
    case RandomiseStep:
        awaitAddressing(2);
        m_addressingStep = PauseStep;
        m_stepAfterSearch = CompareStep;
        m_compareRepeats = 0;
        sendSpecial(randomiseCommand, deviceRandomise, 0, true);
        sendSpecial(randomiseCommand, deviceRandomise, 0, true);
        return true;
    case PauseStep:
        // The devices need the time to draw their random addresses.
        sleepMilliseconds(randomisePauseMilliseconds);
        m_addressingStep = SearchLowStep;
        return false;
    case SearchLowStep:
        m_addressingStep = SearchMiddleStep;
        return sendSearchByte(std::uint8_t(m_searchAddress), m_sentLow, searchLowCommand,
                              deviceSearchLow);
    case SearchMiddleStep:
        m_addressingStep = SearchHighStep;
        return sendSearchByte(std::uint8_t(m_searchAddress >> 8), m_sentMiddle, searchMiddleCommand,
                              deviceSearchMiddle);
    case SearchHighStep:
        m_addressingStep = m_stepAfterSearch;
        return sendSearchByte(std::uint8_t(m_searchAddress >> 16), m_sentHigh, searchHighCommand,
                              deviceSearchHigh);
    case CompareStep:
        awaitAddressing(1);
        m_addressingStep = EvaluateStep;
        sendSpecial(compareCommand, deviceCompare, 0, true);
        return true;
    case EvaluateStep:
        evaluateCompare();
        return false;
    case ProgramStep:
        awaitAddressing(1);
        m_addressingStep = QueryShortAddressStep;
        sendProgramShortAddress(std::uint8_t(m_target), true);
        return true;
    case QueryShortAddressStep:
        sleepMilliseconds(programPauseMilliseconds);
        awaitAddressing(1);
        m_addressingStep = CheckStep;
        sendSpecial(queryShortAddressCommand, deviceQueryShortAddress, 0, true);
        return true;
    case CheckStep:
        checkProgrammedAddress();
        return m_addressingStep != FinishedStep;
    default:
        m_addressingStep = FinishedStep;
        return false;
    }
}

void DaliController::evaluateCompare()
{
    const bool positive = m_lastAnswer.answered || m_lastAnswer.answer == collisionStatus;
    if (positive) {
        m_upperBound = m_searchAddress;
    } else {
        const std::uint32_t before = m_compareRepeats++;
        if (before < compareRepeatLimit) {
            m_addressingStep = CompareStep;
            return;
        }
        m_lowerBound = m_searchAddress + 1;
        emit progress(int(m_searchAddress + 1), addressingTotal);
    }
    if (m_upperBound == m_lowerBound) {
        // One random address is left: a device is there.
        if (m_noTarget) {
            finishAddressing();
            emit error(tr("No free short address is left for further ballasts."));
            return;
        }
        m_searchAddress = m_upperBound;
        m_stepAfterSearch = ProgramStep;
    } else if (m_upperBound < m_lowerBound) {
        finishAddressing();
        return;
    } else {
        m_searchAddress = (m_lowerBound + m_upperBound) / 2;
        m_stepAfterSearch = CompareStep;
        m_compareRepeats = 0;
    }
    m_addressingStep = SearchLowStep;
}

void DaliController::checkProgrammedAddress()
{
    std::uint8_t reported = 0xFF;
    if (m_lastAnswer.answered)
        reported = m_operation == Operation::AddressBallasts ? gearShortAddress(m_lastAnswer.answer)
                                                             : m_lastAnswer.answer;
    if (!m_lastAnswer.answered || reported != m_target) {
        finishAddressing();
        emit error(tr("Failed to programme ballast"));
        return;
    }
    if (DaliBallastModel* model = currentModel()) {
        model->setState(int(m_target), DaliBallastModel::Present);
        model->setRandomAddress(int(m_target), m_sentLow, m_sentMiddle, m_sentHigh);
        // The next target: the first address after this one not known to be taken.
        bool found = false;
        for (std::uint32_t step = 1; step < std::uint32_t(DaliBallastModel::addressCount) && !found;
             ++step) {
            const std::uint32_t candidate = (m_target + step) % DaliBallastModel::addressCount;
            const std::uint32_t state = model->state(int(candidate));
            if (state == DaliBallastModel::Unknown || state == DaliBallastModel::Free) {
                m_target = candidate;
                found = true;
            }
        }
        m_noTarget = !found;
    }
    awaitAddressing(1);
    sendSpecial(withdrawCommand, deviceWithdraw, 0, true);
    m_upperBound = m_searchAddress = searchTop;
    m_addressingStep = SearchLowStep;
    m_stepAfterSearch = CompareStep;
}

void DaliController::onAddressingAnswer(const Dali::BackwardFrame& frame)
{
    m_lastAnswer = frame;
    if (--m_answersAwaited > 0) {
        m_stepTimer->start(answerMilliseconds);
        return;
    }
    runAddressing();
}

void DaliController::onAddressingTimeout()
{
    finishAddressing();
    emit error(tr("Timeout during discovery process"));
}

void DaliController::finishAddressing()
{
    sendSpecial(terminateCommand, deviceTerminate, 0, false);
    m_addressingStep = FinishedStep;
    disconnectStepTimer();
    m_stepTimer->stop();
    emit progress(addressingTotal, addressingTotal);
    setOperation(Operation::Idle);
    updateActions();
    if (m_mode == Dali::FrameType::ControlDevice)
        actions(Dali::FrameType::ControlDevice).discoverGroups->trigger();
}

// ---- Moving one device ----

void DaliController::moveBallast(int from, int to)
{
    DaliBallastModel* model = currentModel();
    if (!model || from == to || !isShortAddress(from) || !isShortAddress(to) || !isOnline())
        return;
    const std::uint32_t state = model->state(to);
    if (state == DaliBallastModel::Clash)
        return;
    const bool swap = state == DaliBallastModel::Present;
    const bool gear = m_mode == Dali::FrameType::ControlGear;
    if (swap) {
        // The device at the destination steps aside: selected by its random address, it loses
        // its short address.
        const DaliBallastModel::RandomAddress random = model->randomAddress(to);
        sendInitialise(1, std::uint8_t(to), false);
        sendInitialise(1, std::uint8_t(to), false);
        sendSpecial(searchHighCommand, deviceSearchHigh, random.high, false);
        sendSpecial(searchMiddleCommand, deviceSearchMiddle, random.middle, false);
        sendSpecial(searchLowCommand, deviceSearchLow, random.low, false);
        sendProgramShortAddress(maskAddress, false);
    }
    if (gear) {
        sendFrame(Dali::Part102::frame(gearBroadcast(), dtr0Command, std::uint8_t(to * 2 + 1)),
                  false);
        const auto store =
            Dali::Part102::frame(gearAt(std::uint32_t(from)), storeShortAddressCommand);
        sendFrame(store, false);
        sendFrame(store, false);
    } else {
        if (const auto dtr =
                Dali::Part103::specialFrame(deviceDtr0, std::nullopt, std::uint8_t(to)))
            sendFrame(*dtr, false);
        const auto set = Dali::Part103::instanceFrame(deviceAt(std::uint32_t(from)),
                                                      deviceSetShortAddress, deviceItself());
        sendFrame(set, false);
        sendFrame(set, false);
    }
    if (swap) {
        sendProgramShortAddress(std::uint8_t(from), false);
        sendSpecial(terminateCommand, deviceTerminate, 0, false);
        model->swapRandomAddresses(from, to);
    } else {
        model->move(from, to);
    }
    m_selectedAddress = to;
    updateActions();
    if (m_highlightedAddress == from)
        m_highlightedAddress = to;
}
