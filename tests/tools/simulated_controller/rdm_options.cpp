#include "rdm_options.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace SimulatedRdmOptions {

namespace {

const QString deviceOption = QStringLiteral("rdm-device");
const QString descriptionOption = QStringLiteral("rdm-description");
const QString olaOption = QStringLiteral("rdm-ola");
const QString silenceOption = QStringLiteral("rdm-silence");

bool parseNumber(const QString& text, unsigned limit, unsigned& value)
{
    bool ok = false;
    value = text.trimmed().toUInt(&ok, 0);
    return ok && value <= limit;
}

} // namespace

void add(QCommandLineParser& parser)
{
    parser.addOption({deviceOption,
                      QStringLiteral("An RDM device, UID,MODEL,PERSONALITY,COUNT,FOOTPRINT,START "
                                     "(repeatable)."),
                      QStringLiteral("device")});
    parser.addOption({descriptionOption,
                      QStringLiteral("An RDM description, UID,PARAM[,PERSONALITY]=TEXT "
                                     "(repeatable)."),
                      QStringLiteral("description")});
    parser.addOption(
        {olaOption, QStringLiteral("Relays RDM to this OLA universe."), QStringLiteral("N")});
    parser.addOption({silenceOption,
                      QStringLiteral("Keeps silent that many milliseconds before it answers the "
                                     "first discovery."),
                      QStringLiteral("MS")});
}

bool read(const QCommandLineParser& parser, SimulatedController::Identity& identity, QString& error)
{
    for (const QString& text : parser.values(deviceOption)) {
        Rdm::DeviceInfo device;
        if (!parseDevice(text, device)) {
            error = text;
            return false;
        }
        identity.rdmDevices.push_back(device);
    }
    for (const QString& text : parser.values(descriptionOption)) {
        NetMessage::RdmDescriptionReport report;
        if (!parseDescription(text, report)) {
            error = text;
            return false;
        }
        identity.rdmDescriptions.push_back(report);
    }
    if (parser.isSet(olaOption)) {
        unsigned universe = 0;
        if (!parseNumber(parser.value(olaOption), 0x7FFFFFFF, universe)) {
            error = parser.value(olaOption);
            return false;
        }
        identity.rdmOlaUniverse = int(universe);
    }
    if (parser.isSet(silenceOption)) {
        unsigned silence = 0;
        if (!parseNumber(parser.value(silenceOption), 600000, silence)) {
            error = parser.value(silenceOption);
            return false;
        }
        identity.rdmSilenceMilliseconds = int(silence);
    }
    return true;
}

bool parseUid(const QString& text, Rdm::DeviceId& uid)
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9a-fA-F]{1,4}):([0-9a-fA-F]{1,8})(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    unsigned subDevice = 0;
    if (!match.hasMatch() ||
        (match.lastCapturedIndex() >= 3 && !parseNumber(match.captured(3), 0xFFFF, subDevice)))
        return false;
    uid.manufacturer = std::uint16_t(match.captured(1).toUInt(nullptr, 16));
    uid.device = match.captured(2).toUInt(nullptr, 16);
    uid.subDevice = std::uint16_t(subDevice);
    return true;
}

bool parseDevice(const QString& text, Rdm::DeviceInfo& device)
{
    const QStringList fields = text.split(QLatin1Char(','));
    unsigned model = 0, personality = 0, count = 0, footprint = 0, start = 0;
    if (fields.size() != 6 || !parseUid(fields[0], device.uid) ||
        !parseNumber(fields[1], 0xFFFF, model) || !parseNumber(fields[2], 0xFF, personality) ||
        !parseNumber(fields[3], 0xFF, count) || !parseNumber(fields[4], 0xFFFF, footprint) ||
        !parseNumber(fields[5], 0xFFFF, start))
        return false;
    device.model = std::uint16_t(model);
    device.personality = std::uint8_t(personality);
    device.personalityCount = std::uint8_t(count);
    device.footprint = std::uint16_t(footprint);
    device.startAddress = std::uint16_t(start);
    return true;
}

bool parseDescription(const QString& text, NetMessage::RdmDescriptionReport& report)
{
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    const QStringList fields = text.left(equals).split(QLatin1Char(','));
    unsigned parameter = 0, personality = 0;
    if (fields.size() < 2 || fields.size() > 3 || !parseUid(fields[0], report.device) ||
        !parseNumber(fields[1], 0xFFFF, parameter) ||
        (fields.size() == 3 && !parseNumber(fields[2], 0xFF, personality)))
        return false;
    report.parameter = std::uint16_t(parameter);
    if (fields.size() == 3)
        report.personality = std::uint8_t(personality);
    report.text = text.mid(equals + 1).toLatin1();
    return true;
}

} // namespace SimulatedRdmOptions
