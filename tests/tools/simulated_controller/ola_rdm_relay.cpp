#include "ola_rdm_relay.h"

#include "network/message/net_message.h"

#include <QProcess>
#include <QRegularExpression>

#include <map>

namespace {

constexpr std::uint32_t modelDescriptionParameter = 0x0080;
constexpr std::uint32_t personalityDescriptionParameter = 0x00E1;
constexpr int olaNoAddress = 65535;

QString uidText(const Rdm::DeviceId& uid)
{
    return QStringLiteral("%1:%2")
        .arg(uid.manufacturer, 4, 16, QLatin1Char('0'))
        .arg(uid.device, 8, 16, QLatin1Char('0'));
}

QByteArray deviceReport(const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& info)
{
    NetMessage::Buffer buffer;
    return QByteArray(buffer.data(), NetMessage::buildRdmDevice(buffer, universe, info));
}

QByteArray descriptionReport(const NetMessage::RdmDescriptionReport& report)
{
    NetMessage::Buffer buffer;
    return QByteArray(buffer.data(), NetMessage::buildRdmDescription(buffer, report));
}

} // namespace

OlaRdmRelay::OlaRdmRelay(int olaUniverse, QObject* parent)
    : QObject(parent), m_universe(olaUniverse)
{
}

OlaRdmRelay::~OlaRdmRelay() = default;

QStringList OlaRdmRelay::rdmGet(const Rdm::DeviceId& uid, const QStringList& parameter) const
{
    return QStringList{QStringLiteral("ola_rdm_get"), QStringLiteral("-u"),
                       QString::number(m_universe), QStringLiteral("--uid"), uidText(uid)} +
           parameter;
}

QStringList OlaRdmRelay::rdmSet(const Rdm::DeviceId& uid, const QStringList& parameter) const
{
    return QStringList{QStringLiteral("ola_rdm_set"), QStringLiteral("-u"),
                       QString::number(m_universe), QStringLiteral("--uid"), uidText(uid)} +
           parameter;
}

void OlaRdmRelay::discover(const Rdm::UniverseKey& universe, Send send)
{
    const QStringList command{QStringLiteral("ola_rdm_discover"), QStringLiteral("-u"),
                              QString::number(m_universe), QStringLiteral("--full")};
    push({command, [this, universe, send](const QByteArray& output) {
              for (const Rdm::DeviceId& uid : parseUids(output))
                  push({rdmGet(uid, {QStringLiteral("device_info")}),
                        [this, universe, uid, send](const QByteArray& info) {
                            onDeviceInfo(universe, uid, info, send);
                        }});
              // After the device reports; the description steps queue behind it.
              push({QStringList(), [universe, send](const QByteArray&) {
                        Rdm::DeviceInfo end;
                        end.uid.setBroadcast(Rdm::DeviceId::broadcastManufacturer);
                        send(deviceReport(universe, end));
                    }});
          }});
}

void OlaRdmRelay::onDeviceInfo(const Rdm::UniverseKey& universe, const Rdm::DeviceId& uid,
                               const QByteArray& output, const Send& send)
{
    const std::optional<Rdm::DeviceInfo> info = parseDeviceInfo(uid, output);
    if (!info)
        return;
    send(deviceReport(universe, *info));
    push({rdmGet(uid, {QStringLiteral("device_model_description")}),
          [uid, send](const QByteArray& text) {
              if (const auto description = parseModelDescription(text))
                  send(descriptionReport(
                      {uid, std::uint16_t(modelDescriptionParameter), std::nullopt, *description}));
          }});
    for (unsigned personality = 1; personality <= info->personalityCount; ++personality)
        push({rdmGet(uid,
                     {QStringLiteral("dmx_personality_description"), QString::number(personality)}),
              [uid, personality, send](const QByteArray& text) {
                  if (const auto description = parseNamedDescription(text))
                      send(descriptionReport({uid, std::uint16_t(personalityDescriptionParameter),
                                              std::uint8_t(personality), *description}));
              }});
}

void OlaRdmRelay::identify(const Rdm::DeviceId& uid, bool on)
{
    push({rdmSet(uid, {QStringLiteral("identify_device"),
                       on ? QStringLiteral("1") : QStringLiteral("0")}),
          {}});
}

void OlaRdmRelay::setStartAddress(const Rdm::DeviceId& uid, unsigned address)
{
    push({rdmSet(uid, {QStringLiteral("dmx_start_address"), QString::number(address)}), {}});
}

void OlaRdmRelay::setPersonality(const Rdm::DeviceId& uid, unsigned personality)
{
    push({rdmSet(uid, {QStringLiteral("dmx_personality"), QString::number(personality)}), {}});
}

void OlaRdmRelay::push(Step step)
{
    m_steps.push_back(std::move(step));
    runNext();
}

void OlaRdmRelay::runNext()
{
    while (!m_running && !m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        if (step.command.isEmpty()) {
            if (step.done)
                step.done(QByteArray());
            continue;
        }
        m_running = true;
        auto* process = new QProcess(this);
        const QStringList command = step.command;
        const auto finish = [this, process, command, done = step.done] {
            // A tool that cannot start reports an error and no end; either ends the step once.
            if (!process->property("running").toBool())
                return;
            process->setProperty("running", false);
            const QByteArray output = process->readAllStandardOutput();
            process->deleteLater();
            m_running = false;
            emit toolFinished(command, output);
            if (done)
                done(output);
            runNext();
        };
        process->setProperty("running", true);
        connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, finish);
        connect(process, &QProcess::errorOccurred, this, [process, finish](QProcess::ProcessError) {
            if (process->state() == QProcess::NotRunning)
                finish();
        });
        process->start(command.first(), command.mid(1));
        return;
    }
}

std::vector<Rdm::DeviceId> OlaRdmRelay::parseUids(const QByteArray& output)
{
    static const QRegularExpression uid(QStringLiteral("^([0-9a-fA-F]{4}):([0-9a-fA-F]{8})$"));
    std::vector<Rdm::DeviceId> uids;
    for (const QByteArray& line : output.split('\n')) {
        const QRegularExpressionMatch match = uid.match(QString::fromLatin1(line.trimmed()));
        if (!match.hasMatch())
            continue;
        Rdm::DeviceId id;
        id.manufacturer = std::uint16_t(match.captured(1).toUInt(nullptr, 16));
        id.device = match.captured(2).toUInt(nullptr, 16);
        uids.push_back(id);
    }
    return uids;
}

std::optional<Rdm::DeviceInfo> OlaRdmRelay::parseDeviceInfo(const Rdm::DeviceId& uid,
                                                            const QByteArray& output)
{
    std::map<QString, unsigned> fields;
    for (const QByteArray& line : output.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        bool number = false;
        const unsigned value = line.mid(colon + 1).trimmed().toUInt(&number);
        if (number)
            fields[QString::fromLatin1(line.left(colon).trimmed())] = value;
    }
    const auto field = [&fields](const char* name) -> std::optional<unsigned> {
        const auto found = fields.find(QLatin1String(name));
        return found == fields.end() ? std::nullopt : std::optional<unsigned>(found->second);
    };
    if (!field("Device Model") || !field("DMX Footprint"))
        return std::nullopt;
    Rdm::DeviceInfo info;
    info.uid = uid;
    info.model = std::uint16_t(*field("Device Model"));
    info.softwareVersion = field("Software Version").value_or(0);
    info.personality = std::uint8_t(field("Current Personality").value_or(0));
    info.personalityCount = std::uint8_t(field("Personality Count").value_or(0));
    info.footprint = std::uint16_t(*field("DMX Footprint"));
    const unsigned start = field("DMX Start Address").value_or(olaNoAddress);
    info.startAddress = std::uint16_t(start);
    if (field("Sub Device Count").value_or(0) > 0)
        info.flags |= Rdm::DeviceInfo::subDevicesFlag;
    return info;
}

std::optional<QByteArray> OlaRdmRelay::parseModelDescription(const QByteArray& output)
{
    const QByteArray text = output.trimmed();
    if (text.isEmpty() || text.startsWith("Request NACKed") || text.contains('\n'))
        return std::nullopt;
    return text;
}

std::optional<QByteArray> OlaRdmRelay::parseNamedDescription(const QByteArray& output)
{
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("Name: "))
            return line.mid(6).trimmed();
    }
    return std::nullopt;
}
