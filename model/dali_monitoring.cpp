#include "model/dali_monitoring.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QStringList>

namespace DaliMonitoring {

namespace {

const Archive::ModelFactoryRegistrar interfaceDataRegistrar(InterfaceData::staticTypeCode(),
                                                            &Archive::newInstance<InterfaceData>);
const Archive::ModelFactoryRegistrar
    ballastDataRegistrar(BallastData::staticTypeCode(),
                         &Archive::newInstance<BallastData, AbstractBallastData>);
const Archive::ModelFactoryRegistrar
    emergencyBallastDataRegistrar(EmergencyBallastData::staticTypeCode(),
                                  &Archive::newInstance<EmergencyBallastData, AbstractBallastData>);

const QString statusSeparator = QStringLiteral(", ");

// The texts of the IEC 62386-102 status byte, bit by bit; bit 5 (reset state) says nothing.
QStringList gearStatusTexts(std::uint8_t status)
{
    static const char* const texts[8] = {"Control Gear Fault",    "Lamp Failure",
                                         "Arc Power On",          "Arc Power Outside Limits",
                                         "Fade Running",          nullptr,
                                         "Missing Short Address", "Awaiting Arc Power Command"};
    QStringList found;
    for (int bit = 0; bit < 8; ++bit) {
        if ((status >> bit) & 1 && texts[bit])
            found << QString::fromLatin1(texts[bit]);
    }
    return found;
}

void readBool(InStream& in, bool& value)
{
    in >> value;
    Archive::StreamDetail::checkElement(in);
}

} // namespace

AbstractBallastData::~AbstractBallastData() = default;

QString AbstractBallastData::statusText() const
{
    if (communicationError)
        return QStringLiteral("Communication Error");
    return gearStatusTexts(gearStatus).join(statusSeparator);
}

void BallastData::streamIn(InStream& in)
{
    readBool(in, communicationError);
}

void BallastData::streamOut(OutStream& out) const
{
    out << communicationError;
}

QString BallastData::statusText() const
{
    const QString text = AbstractBallastData::statusText();
    return text.isEmpty() ? QStringLiteral("OK") : text;
}

void EmergencyBallastData::streamIn(InStream& in)
{
    in >> communicationError >> firstTime >> secondTime >> failureFlags >> testFlags >>
        emergencyFlag >> emergencyValue1 >> emergencyValue2 >> emergencyValue3 >> emergencyValue4 >>
        emergencyValue5;
    Archive::StreamDetail::checkElement(in);
}

void EmergencyBallastData::streamOut(OutStream& out) const
{
    out << communicationError << firstTime << secondTime << failureFlags << testFlags
        << emergencyFlag << emergencyValue1 << emergencyValue2 << emergencyValue3 << emergencyValue4
        << emergencyValue5;
}

QString EmergencyBallastData::statusText() const
{
    QStringList texts;
    const QString base = AbstractBallastData::statusText();
    if (!base.isEmpty())
        texts << base;
    if (testFlags != 0) {
        if (testFlags & 0x01)
            texts << QStringLiteral("Function Test Running");
        else if (testFlags & 0x02)
            texts << QStringLiteral("Duration Test Running");
        if (testFlags & 0x04)
            texts << QStringLiteral("Function Test Pending");
        if (testFlags & 0x08)
            texts << QStringLiteral("Duration Test Pending");
    } else if (modeFlags & emergencyModeFlag) {
        texts << QStringLiteral("Emergency");
    } else if (texts.isEmpty()) {
        texts << QStringLiteral("OK");
    }
    return texts.join(statusSeparator);
}

QString EmergencyBallastData::failedTestText() const
{
    const bool function = failureFlags & 0x01;
    const bool duration = failureFlags & 0x02;
    if (function && duration)
        return QStringLiteral("Function/Duration");
    if (function)
        return QStringLiteral("Function");
    if (duration)
        return QStringLiteral("Duration");
    return QStringLiteral("Unknown");
}

QString EmergencyBallastData::failureText() const
{
    static const char* const texts[] = {"Circuit", "Battery Duration", "Battery", "Lamp", "Unit"};
    QStringList found;
    for (int bit = 2; bit <= 6; ++bit) {
        if ((failureFlags >> bit) & 1)
            found << QString::fromLatin1(texts[bit - 2]);
    }
    return found.join(statusSeparator);
}

const AbstractBallastData* InterfaceData::record(std::size_t address) const
{
    return address < addressCount ? m_records[address].get() : nullptr;
}

void InterfaceData::setRecord(std::size_t address, std::unique_ptr<AbstractBallastData> record)
{
    if (address < addressCount)
        m_records[address] = std::move(record);
}

std::set<std::uint8_t> InterfaceData::addressesOfKind(int kind) const
{
    std::set<std::uint8_t> addresses;
    for (std::size_t address = 0; address < addressCount; ++address) {
        if (m_records[address] && m_records[address]->kind() == kind)
            addresses.insert(std::uint8_t(address));
    }
    return addresses;
}

void InterfaceData::write(OutStream& out) const
{
    out.writeOpeningTag(Archive::Codes::Vector, true);
    out << quint32(addressCount);
    for (const auto& record : m_records)
        Archive::writeObjectSlot(out, record.get());
    out.writeClosingTag(Archive::Codes::Vector);
    Archive::writeValue(out, firstAddresses);
    Archive::writeValue(out, secondAddresses);
    out << firstFlag << secondFlag;
    Archive::writeValue(out, functionTestSchedule);
    Archive::writeValue(out, durationTestSchedule);
    for (const DateTime& time : times)
        out << time;
    out << firstValue << secondValue << thirdValue << thirdFlag << fourthValue << lastTime;
    Archive::writeValue(out, timeList);
}

// Records past the 64 addresses are refused before any is made, whatever count the stream gives.
void InterfaceData::readRecords(InStream& in)
{
    for (auto& record : m_records)
        record.reset();
    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 count = Archive::StreamDetail::readCount(in);
    if (count > addressCount)
        Archive::StreamDetail::throwArrayOverflow(count, addressCount);
    for (quint32 i = 0; i < count; ++i)
        Archive::readObjectSlot<AbstractBallastData, AbstractBallastData>(in, m_records[i]);
    in.readClosingTag(Archive::Codes::Vector);
}

void InterfaceData::read(InStream& in)
{
    firstAddresses.clear();
    secondAddresses.clear();
    timeList.clear();
    readRecords(in);
    Archive::readValue(in, firstAddresses);
    Archive::readValue(in, secondAddresses);
    in >> firstFlag >> secondFlag;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, functionTestSchedule);
    Archive::readValue(in, durationTestSchedule);
    for (DateTime& time : times)
        in >> time;
    in >> firstValue >> secondValue >> thirdValue >> thirdFlag >> fourthValue >> lastTime;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, timeList);
}

} // namespace DaliMonitoring
