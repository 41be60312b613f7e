// tessaro-simulated-controller: a controller's discovery side for the tests. It answers the
// discovery requests on its first network interface with a beacon made from its options, opens
// controller sessions on the beacon's port and prints "ready" once it listens, then "answered"
// for each discovery request it answers and "received <type>" for each session message, and
// "live-output <bytes>" and "identify <0 or 1>" for the live output and identify it receives
// (with --print-frames also "frame <hex>", the whole message), "upload <stream> <bytes>" for
// each upload it received whole, and "rdm <operation>" for each RDM request ("rdm 0 1" and
// "rdm 0 0" for discovery's start and stop). Without options it is a ready controller: firmware
// 2.0.3 and its interface's prefix as the beacon's subnet. With --listen it opens only the
// session side on that address, as a controller reached by a direct address, and prints
// "listening <port>". Its RDM relay answers with the --rdm-device devices or, with --rdm-ola,
// OLA's (see rdm_options.h). With --dali-line it keeps a simulated DALI bus on each line
// (--dali-gear devices at short addresses from 0, random addresses from --dali-seed, which
// RANDOMISE draws from too; --dali-unaddressed gear without a short address, --dali-clash a
// second ballast at that address, --dali-same-random two unaddressed ballasts that draw one
// random address, --dali-devices N:INSTANCES control devices after the gear, --dali-silent a
// line that answers nothing), answers the DALI command records from it and prints "dali-frame
// <word hex>", "dali-answer <word hex> <answer> <0 or 1>", "dali-level <kind> <address>
// <level>" and, whenever a frame changed what a device holds, "dali-device <line> <device> <short
// address> <random hex> <groups hex> <levels, scenes or instances>"; --attached names the remote
// devices STATUS lists. An accepted AUTH_SET_PASSWORD (by session, or by datagram from another
// network) initialises it and prints "security <account name>"; adopted network settings print
// "configuration <prefix>"; a firmware image that checks out prints "firmware <bytes>", and the
// controller is silent for --reboot-ms and comes back with --reload-version ("rebooted"). A
// completed project upload is unpacked: the controller then runs that project and prints "project
// <uuid>", or "upload-unreadable" when it cannot read it; --upload-file keeps each completed
// upload's bytes in a file, --resource names the resources it holds and --overrides says it holds
// overrides. A project download serves --project-file, and after a project upload it ran the
// bytes of that upload; an override download serves --override-file (one empty payload each
// without them); --download-stall-after BYTES stops a project download
// after that many bytes, --download-drop-after BYTES closes the session there. When the log
// stream starts it sends each --log TEXT as one log record (this computer's clock, the status's
// zone) and the records of --log-file (raw record bytes, one message per 0x07 start); LOG
// operation 8 empties the log and prints "log-clear". The --user accounts and --guest rights
// follow the accepted user edits (refused with --result 62=CODE), which print "user add NAME",
// "user remove NAME", "user change NAME" or "user guest ", never a password or digest. As a touch
// station (--type GNV5, GNV8 or ZAZO) it answers DISPLAY_SETTINGS_REQUEST datagrams with --display
// (orientation, normal and inactive brightness, inactive and off time-outs in minutes), prints
// "display <record hex>" for each DISPLAY_SETTINGS datagram and answers it with RESULT (--result
// 63=N refuses it, --delay 63=-1 leaves it unanswered), adopting what it accepts.
#include "rdm_options.h"
#include "simulated_controller.h"
#include "uploaded_project.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QNetworkInterface>

#include <cstdio>
#include <map>
#include <string>

namespace {

// "TYPE=VALUE" texts into the map; the type may be given in hex ("0x23"). False for a text of
// another form.
template <typename Value>
bool readTypeValues(const QStringList& texts, std::map<std::uint16_t, Value>& values)
{
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char('='));
        bool typeOk = false;
        bool valueOk = false;
        const uint type = parts.value(0).toUInt(&typeOk, 0);
        const qlonglong value = parts.value(1).toLongLong(&valueOk, 0);
        if (parts.size() != 2 || !typeOk || !valueOk || type > 0xFFFF)
            return false;
        values[std::uint16_t(type)] = Value(value);
    }
    return true;
}

// The devices of one simulated DALI line from the options: the addressed gear from 0, a second
// ballast at the clash address, the unaddressed gear (the first two drawing one random address
// when asked), then the control devices after the gear.
std::vector<SimulatedDaliBus::Device>
simulatedDaliDevices(const QCommandLineParser& parser, const QCommandLineOption& gear,
                     const QCommandLineOption& unaddressed, const QCommandLineOption& clash,
                     const QCommandLineOption& sameRandom, const QCommandLineOption& devices,
                     std::uint32_t seed)
{
    const int gearCount = parser.value(gear).toInt();
    std::vector<SimulatedDaliBus::Device> all =
        SimulatedDaliBus::scriptedGear(gearCount, seed, false);
    if (parser.isSet(clash)) {
        SimulatedDaliBus::Device second;
        second.shortAddress = std::uint8_t(parser.value(clash).toUInt() & 63);
        second.randomAddress = (seed * 2654435761u) & 0xFFFFFF;
        all.push_back(second);
    }
    const std::size_t firstUnaddressed = all.size();
    for (SimulatedDaliBus::Device& device :
         SimulatedDaliBus::unaddressedGear(parser.value(unaddressed).toInt(), false))
        all.push_back(device);
    if (parser.isSet(sameRandom) && all.size() >= firstUnaddressed + 2)
        all[firstUnaddressed + 1].randomTwinOf = firstUnaddressed;
    const QStringList counts = parser.value(devices).split(QLatin1Char(':'));
    if (parser.isSet(devices) && counts.size() == 2)
        for (SimulatedDaliBus::Device& device :
             SimulatedDaliBus::scriptedDevices(counts[0].toInt(), counts[1].toInt(), seed + 1, 0))
            all.push_back(device);
    return all;
}

// The download and log options, kept apart from the rest.
struct DownloadAndLogOptions
{
    QCommandLineOption projectFile{QStringLiteral("project-file"),
                                   QStringLiteral("What a project download serves."),
                                   QStringLiteral("file")};
    QCommandLineOption overrideFile{QStringLiteral("override-file"),
                                    QStringLiteral("What an override download serves."),
                                    QStringLiteral("file")};
    QCommandLineOption stallAfter{QStringLiteral("download-stall-after"),
                                  QStringLiteral("Stops a project download after BYTES."),
                                  QStringLiteral("BYTES")};
    QCommandLineOption dropAfter{QStringLiteral("download-drop-after"),
                                 QStringLiteral("Closes the session after BYTES of a download."),
                                 QStringLiteral("BYTES")};
    QCommandLineOption log{QStringLiteral("log"), QStringLiteral("One log record's text."),
                           QStringLiteral("text")};
    QCommandLineOption logFile{QStringLiteral("log-file"), QStringLiteral("Raw log record bytes."),
                               QStringLiteral("file")};

    void add(QCommandLineParser& parser) const
    {
        parser.addOptions({projectFile, overrideFile, stallAfter, dropAfter, log, logFile});
    }

    static bool readFile(const QString& path, QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
        return true;
    }

    // False, with a message, for a file that cannot be read.
    bool apply(const QCommandLineParser& parser, SimulatedController::Identity& identity) const
    {
        if (parser.isSet(projectFile) && !readFile(parser.value(projectFile), identity.download)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(parser.value(projectFile)));
            return false;
        }
        // The project it serves is the one it runs: it reports that project's name, and, unless
        // --project names another, its UUID and revision, as after an upload of those bytes.
        if (parser.isSet(projectFile))
            if (const std::optional<UploadedProject> served =
                    readUploadedProject(identity.download)) {
                identity.status.projectText = served->name;
                if (identity.status.projectUuid.isNull()) {
                    identity.status.statusFlags |= 0x100000;
                    identity.status.projectUuid = served->uuid;
                    identity.status.projectRevision = served->revision;
                }
            }
        if (parser.isSet(overrideFile)) {
            QByteArray bytes;
            if (!readFile(parser.value(overrideFile), bytes)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(parser.value(overrideFile)));
                return false;
            }
            identity.overrideDownload = bytes;
        } else if (parser.isSet(projectFile)) {
            identity.overrideDownload = QByteArray();
        }
        if (parser.isSet(stallAfter))
            identity.downloadStallAfter = parser.value(stallAfter).toLongLong();
        if (parser.isSet(dropAfter))
            identity.downloadDropAfter = parser.value(dropAfter).toLongLong();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const int zone = identity.status.utcOffsetMinutes + 1440;
        for (const QString& text : parser.values(log))
            identity.log.push_back(
                QByteArray("\x07") + "00" + QByteArray::number(zone, 16).rightJustified(3, '0') +
                QByteArray::number(now, 16).rightJustified(9, '0') + text.toUtf8() + '\n');
        if (parser.isSet(logFile)) {
            QByteArray bytes;
            if (!readFile(parser.value(logFile), bytes)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(parser.value(logFile)));
                return false;
            }
            int start = 0;
            while (start < bytes.size()) {
                int next = bytes.indexOf('\x07', start + 3);
                if (next < 0)
                    next = bytes.size();
                identity.log.push_back(bytes.mid(start, next - start));
                start = next;
            }
        }
        return true;
    }
};

// The station display option, kept apart from the rest.
struct StationDisplayOptions
{
    QCommandLineOption display{
        QStringLiteral("display"),
        QStringLiteral("A touch station's display settings, ORIENTATION,NORMAL,INACTIVE,"
                       "INACTIVE_MINUTES,OFF_MINUTES."),
        QStringLiteral("settings")};

    void add(QCommandLineParser& parser) const { parser.addOption(display); }

    // False, with a message, for a value that is not five numbers in range.
    bool apply(const QCommandLineParser& parser, SimulatedController::Identity& identity) const
    {
        if (!parser.isSet(display))
            return true;
        const QStringList parts = parser.value(display).split(QLatin1Char(','));
        std::vector<unsigned> values;
        for (const QString& part : parts) {
            bool ok = false;
            values.push_back(part.trimmed().toUInt(&ok));
            if (!ok)
                values.back() = 0x10000;
        }
        if (values.size() != 5 || values[0] > 0xFF || values[1] > 0xFF || values[2] > 0xFF ||
            values[3] > 0xFFFF || values[4] > 0xFFFF) {
            std::fprintf(stderr, "--display takes five numbers: %s\n",
                         qPrintable(parser.value(display)));
            return false;
        }
        DisplaySettings settings;
        settings.orientation = std::uint8_t(values[0]);
        settings.normalBrightness = std::uint8_t(values[1]);
        settings.inactiveBrightness = std::uint8_t(values[2]);
        settings.inactiveTimeout = std::uint16_t(values[3]);
        settings.offTimeout = std::uint16_t(values[4]);
        identity.displaySettings = settings;
        return true;
    }

    // "display <record hex>" for every settings datagram.
    static void print(SimulatedController& controller)
    {
        QObject::connect(&controller, &SimulatedController::displaySettingsReceived,
                         [](const QByteArray& record) {
                             std::printf("display %s\n", record.toHex().constData());
                             std::fflush(stdout);
                         });
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Answers discovery requests as a controller."));
    parser.addHelpOption();
    const QCommandLineOption type(QStringLiteral("type"),
                                  QStringLiteral("Model name (a remote device's, such as GNV5, "
                                                 "MUVG4 or MUVD4, plays that device)."),
                                  QStringLiteral("name"), QStringLiteral("GNL"));
    const QCommandLineOption serial(QStringLiteral("serial"), QStringLiteral("Serial number."),
                                    QStringLiteral("serial"), QStringLiteral("1000"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Firmware version."),
                                     QStringLiteral("version"), QStringLiteral("2.0.3"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Protocol port."),
                                  QStringLiteral("port"), QStringLiteral("38008"));
    const QCommandLineOption subnet(QStringLiteral("subnet"), QStringLiteral("Subnet text."),
                                    QStringLiteral("subnet"));
    const QCommandLineOption web(QStringLiteral("web"), QStringLiteral("Web interface text."),
                                 QStringLiteral("web"));
    const QCommandLineOption key(QStringLiteral("multicast-key"),
                                 QStringLiteral("Multicast key text."), QStringLiteral("key"));
    const QCommandLineOption uninitialised(QStringLiteral("uninitialised"),
                                           QStringLiteral("Says the controller is new."));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("How many controllers answer."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption rights(QStringLiteral("rights"),
                                    QStringLiteral("Rights word of the session info."),
                                    QStringLiteral("word"), QStringLiteral("4"));
    const QCommandLineOption sessionKey(QStringLiteral("session-key"),
                                        QStringLiteral("Key of the session info."),
                                        QStringLiteral("key"), QStringLiteral("24301"));
    const QCommandLineOption silent(QStringLiteral("silent"),
                                    QStringLiteral("Sends no session info."));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("An account, name:password:rights (repeatable)."),
                                  QStringLiteral("account"));
    const QCommandLineOption salt(QStringLiteral("salt"),
                                  QStringLiteral("The login salt, 60 hex digits."),
                                  QStringLiteral("hex"));
    const QCommandLineOption guest(QStringLiteral("guest"),
                                   QStringLiteral("The guest rights word."), QStringLiteral("word"),
                                   QStringLiteral("0"));
    const QCommandLineOption project(QStringLiteral("project"),
                                     QStringLiteral("The UUID of the project it runs."),
                                     QStringLiteral("uuid"));
    const QCommandLineOption testPattern(QStringLiteral("test-pattern"),
                                         QStringLiteral("The test-pattern byte of STATUS."),
                                         QStringLiteral("byte"), QStringLiteral("0"));
    const QCommandLineOption utcOffset(QStringLiteral("utc-offset"),
                                       QStringLiteral("Its UTC offset in minutes."),
                                       QStringLiteral("minutes"), QStringLiteral("0"));
    const QCommandLineOption closes(QStringLiteral("close-after-login"),
                                    QStringLiteral("Closes that many sessions after a login."),
                                    QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption frames(QStringLiteral("print-frames"),
                                    QStringLiteral("Prints each live-output message in hex."));
    const QCommandLineOption patchCapacity(
        QStringLiteral("patch-capacity"),
        QStringLiteral("The patch capacity its beacon and status report."), QStringLiteral("N"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Only the session side, on this address."),
                                    QStringLiteral("address"));
    const QCommandLineOption clockOffset(QStringLiteral("clock-offset"),
                                         QStringLiteral("Its clock's distance from this one."),
                                         QStringLiteral("seconds"));
    const QCommandLineOption result(
        QStringLiteral("result"),
        QStringLiteral("The result code of a request type, TYPE=CODE (repeatable)."),
        QStringLiteral("type=code"));
    const QCommandLineOption delay(
        QStringLiteral("delay"),
        QStringLiteral("Milliseconds before the answer to a request type, TYPE=MS, -1 never "
                       "(repeatable)."),
        QStringLiteral("type=ms"));
    const QCommandLineOption ack(QStringLiteral("ack"),
                                 QStringLiteral("The next upload acknowledgement (repeatable)."),
                                 QStringLiteral("value"));
    const QCommandLineOption uploadSilent(QStringLiteral("upload-silent"),
                                          QStringLiteral("Acknowledges no upload."));
    parser.addOptions({type,   serial,        version,       port,    subnet,      web,
                       key,    uninitialised, count,         rights,  sessionKey,  silent,
                       user,   salt,          guest,         project, testPattern, utcOffset,
                       closes, frames,        patchCapacity, listen,  clockOffset, result,
                       delay,  ack,           uploadSilent});
    SimulatedRdmOptions::add(parser);
    const QCommandLineOption daliLine(QStringLiteral("dali-line"),
                                      QStringLiteral("A DALI line, type:number:line (repeatable)."),
                                      QStringLiteral("line"));
    const QCommandLineOption daliGear(QStringLiteral("dali-gear"),
                                      QStringLiteral("Control gear on each DALI line."),
                                      QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption daliSeed(QStringLiteral("dali-seed"),
                                      QStringLiteral("Seed of the gear's random addresses."),
                                      QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption attached(QStringLiteral("attached"),
                                      QStringLiteral("A remote device STATUS lists, type:number "
                                                     "(repeatable)."),
                                      QStringLiteral("device"));
    const QCommandLineOption rebootMs(
        QStringLiteral("reboot-ms"),
        QStringLiteral("Milliseconds of silence after a firmware reload."), QStringLiteral("ms"),
        QStringLiteral("2000"));
    const QCommandLineOption reloadVersion(
        QStringLiteral("reload-version"),
        QStringLiteral("The firmware version after a firmware reload."), QStringLiteral("version"),
        QStringLiteral("2.0.3"));
    const QCommandLineOption daliUnaddressed(
        QStringLiteral("dali-unaddressed"),
        QStringLiteral("Control gear without a short address on each DALI line."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption daliClash(
        QStringLiteral("dali-clash"),
        QStringLiteral("A second ballast at this short address on each DALI line."),
        QStringLiteral("address"));
    const QCommandLineOption daliSameRandom(
        QStringLiteral("dali-same-random"),
        QStringLiteral("The first two unaddressed ballasts draw the same random address."));
    const QCommandLineOption daliDevices(
        QStringLiteral("dali-devices"),
        QStringLiteral("Control devices with their instances on each DALI line, N:INSTANCES."),
        QStringLiteral("devices"));
    const QCommandLineOption daliSilent(QStringLiteral("dali-silent"),
                                        QStringLiteral("The DALI lines answer nothing."));
    parser.addOptions({daliLine, daliGear, daliSeed, attached, rebootMs, reloadVersion,
                       daliUnaddressed, daliClash, daliSameRandom, daliDevices, daliSilent});
    const QCommandLineOption resource(QStringLiteral("resource"),
                                      QStringLiteral("A resource it holds, a UUID (repeatable)."),
                                      QStringLiteral("uuid"));
    const QCommandLineOption overrides(QStringLiteral("overrides"),
                                       QStringLiteral("Says it holds unapplied overrides."));
    const QCommandLineOption uploadFile(
        QStringLiteral("upload-file"),
        QStringLiteral("Where the bytes of each completed upload are written."),
        QStringLiteral("path"));
    parser.addOptions({resource, overrides, uploadFile});
    // The internal storage: the status record's first status byte and first 64-bit value.
    const QCommandLineOption storageStatus(QStringLiteral("storage-status"),
                                           QStringLiteral("Storage status byte (0 to 3)."),
                                           QStringLiteral("status"), QStringLiteral("0"));
    const QCommandLineOption storageCapacity(QStringLiteral("storage-capacity"),
                                             QStringLiteral("Storage capacity in bytes."),
                                             QStringLiteral("bytes"), QStringLiteral("0"));
    parser.addOptions({storageStatus, storageCapacity});
    const QCommandLineOption wheel(QStringLiteral("wheel"),
                                   QStringLiteral("The number a remote device's rotary switch "
                                                  "shows (the beacon's wheel item)."),
                                   QStringLiteral("number"));
    parser.addOption(wheel);
    // The controller's own remote-site connection state, sent to every session (CLOUD_STATE).
    const QCommandLineOption cloudState(QStringLiteral("cloud-state"),
                                        QStringLiteral("Remote-site state sent to sessions."),
                                        QStringLiteral("state"));
    parser.addOption(cloudState);
    const DownloadAndLogOptions downloadAndLog;
    downloadAndLog.add(parser);
    const StationDisplayOptions stationDisplay;
    stationDisplay.add(parser);
    parser.process(application);

    SimulatedController::Identity identity;
    identity.type = parser.value(type);
    identity.serial = parser.value(serial);
    identity.version = parser.value(version);
    identity.port = quint16(parser.value(port).toUInt());
    identity.subnet =
        parser.isSet(subnet) || parser.isSet(listen)
            ? parser.value(subnet)
            : QString::number(SimulatedController::firstInterfaceAddress().prefixLength());
    identity.web = parser.value(web);
    identity.multicastKey = parser.value(key);
    identity.uninitialised = parser.isSet(uninitialised);
    identity.count = std::max(1, parser.value(count).toInt());
    identity.rights = parser.value(rights).toUInt();
    identity.sessionKey = parser.value(sessionKey).toUInt();
    identity.silent = parser.isSet(silent);
    identity.closesAfterLogin = parser.value(closes).toInt();
    identity.salt = QByteArray::fromHex(parser.value(salt).toLatin1());
    identity.guestRights = parser.value(guest).toUInt(nullptr, 0);
    if (parser.isSet(project)) {
        identity.status.statusFlags |= 0x100000;
        identity.status.projectUuid = QUuid(parser.value(project));
    }
    if (parser.isSet(cloudState))
        identity.cloudState = parser.value(cloudState).toInt();
    identity.status.testPattern = std::uint8_t(parser.value(testPattern).toUInt());
    identity.status.firstStatusByte = std::uint8_t(parser.value(storageStatus).toUInt());
    identity.status.firstStatusValue = parser.value(storageCapacity).toULongLong();
    identity.status.utcOffsetMinutes = std::int16_t(parser.value(utcOffset).toInt());
    identity.status.clockSeconds = QDateTime::currentSecsSinceEpoch();
    if (parser.isSet(patchCapacity))
        identity.patchCapacity = parser.value(patchCapacity).toUInt();
    // Its clock runs with this machine's, as a controller's does, unless told to keep a distance.
    identity.clockOffset = parser.isSet(clockOffset) ? parser.value(clockOffset).toLongLong() : 0;
    if (!readTypeValues(parser.values(result), identity.resultCodes) ||
        !readTypeValues(parser.values(delay), identity.answerDelays)) {
        std::fprintf(stderr, "--result and --delay take TYPE=VALUE\n");
        return 2;
    }
    for (const QString& text : parser.values(ack))
        identity.acks.push_back(text.toULongLong(nullptr, 0));
    identity.uploadSilent = parser.isSet(uploadSilent);
    identity.rebootMs = std::max(0, parser.value(rebootMs).toInt());
    identity.reloadVersion = parser.value(reloadVersion);
    if (parser.isSet(wheel)) {
        bool ok = false;
        const int number = parser.value(wheel).toInt(&ok);
        if (!ok || number < 0 || number > 255) {
            std::fprintf(stderr, "--wheel takes a number from 0 to 255\n");
            return 2;
        }
        identity.wheel = number;
    }
    for (const QString& text : parser.values(user)) {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.size() == 3)
            identity.accounts.push_back({parts[0], parts[1], parts[2].toUInt(nullptr, 0)});
    }

    for (const QString& text : parser.values(resource))
        identity.resources.insert(QUuid(text));
    if (parser.isSet(overrides))
        identity.status.secondStatusByte |= NodeStatus::holdsOverridesFlag;

    QString rdmError;
    if (!SimulatedRdmOptions::read(parser, identity, rdmError)) {
        std::fprintf(stderr, "unreadable RDM option: %s\n", qPrintable(rdmError));
        return 1;
    }
    for (const QString& text : parser.values(daliLine)) {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.size() != 3)
            continue;
        SimulatedController::Identity::DaliLine line;
        line.type = std::uint8_t(parts[0].toUInt());
        line.number = std::uint8_t(parts[1].toUInt());
        line.line = std::uint8_t(parts[2].toUInt());
        line.seed = parser.value(daliSeed).toUInt();
        line.devices = simulatedDaliDevices(parser, daliGear, daliUnaddressed, daliClash,
                                            daliSameRandom, daliDevices, line.seed);
        line.script.silentFrom = parser.isSet(daliSilent) ? 0 : -1;
        identity.daliLines.push_back(line);
    }
    for (const QString& text : parser.values(attached)) {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.size() == 2)
            identity.attachedDevices.emplace_back(std::uint8_t(parts[0].toUInt()),
                                                  std::uint8_t(parts[1].toUInt()));
    }

    if (!downloadAndLog.apply(parser, identity))
        return 1;
    if (!stationDisplay.apply(parser, identity))
        return 1;

    SimulatedController controller(identity);
    StationDisplayOptions::print(controller);
    QObject::connect(&controller, &SimulatedController::logCleared, [] {
        std::printf("log-clear\n");
        std::fflush(stdout);
    });
    if (parser.isSet(listen)) {
        if (!controller.listenForSessions(QHostAddress(parser.value(listen)))) {
            std::fprintf(stderr, "cannot listen on %s\n", qPrintable(parser.value(listen)));
            return 1;
        }
        std::printf("listening %u\n", unsigned(controller.sessionPort()));
    } else if (!controller.startOnFirstInterface()) {
        std::fprintf(stderr, "cannot listen for discovery requests on any of:");
        for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
            std::fprintf(stderr, " %s (flags 0x%x)", qPrintable(candidate.name()),
                         unsigned(candidate.flags()));
        std::fprintf(stderr, "\n");
        return 1;
    }
    QObject::connect(&controller, &SimulatedController::requestAnswered, [] {
        std::printf("answered\n");
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::messageReceived, [](quint16 type) {
        std::printf("received %u\n", unsigned(type));
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::loginChecked,
                     [](const QString& user, bool accepted) {
                         std::printf("login %s %s\n", qPrintable(user), accepted ? "ok" : "failed");
                         std::fflush(stdout);
                     });
    QObject::connect(&controller, &SimulatedController::liveOutputReceived, [](int size) {
        std::printf("live-output %d\n", size);
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::identifyReceived, [](bool on) {
        std::printf("identify %d\n", on ? 1 : 0);
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::uploadCompleted,
                     [](int stream, qint64 bytes) {
                         std::printf("upload %d %lld\n", stream, static_cast<long long>(bytes));
                         std::fflush(stdout);
                     });
    const QString uploadPath = parser.value(uploadFile);
    QObject::connect(&controller, &SimulatedController::uploadCompleted, [&controller, uploadPath] {
        if (uploadPath.isEmpty())
            return;
        QFile file(uploadPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(controller.uploaded());
    });
    QObject::connect(&controller, &SimulatedController::projectInstalled, [](const QUuid& uuid) {
        std::printf("project %s\n", qPrintable(uuid.toString(QUuid::WithoutBraces)));
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::uploadUnreadable, [] {
        std::printf("upload-unreadable\n");
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::securityInitialised,
                     [](const QString& user) {
                         std::printf("security %s\n", qPrintable(user));
                         std::fflush(stdout);
                     });
    // The account named, never its password or digest.
    QObject::connect(&controller, &SimulatedController::userEditAdopted,
                     [](int operation, const QString& user) {
                         static const char* const names[] = {"add", "remove", "change", "guest"};
                         std::printf("user %s %s\n", names[operation & 3], qPrintable(user));
                         std::fflush(stdout);
                     });
    QObject::connect(&controller, &SimulatedController::configurationAdopted, [](int prefix) {
        std::printf("configuration %d\n", prefix);
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::storageFormatted, [] {
        std::printf("format\n");
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::firmwareReloaded, [](qint64 bytes) {
        std::printf("firmware %lld\n", static_cast<long long>(bytes));
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::rebooted, [] {
        std::printf("rebooted\n");
        std::fflush(stdout);
    });
    QObject::connect(&controller, &SimulatedController::rdmReceived,
                     [](int operation, unsigned value) {
                         if (operation == 0)
                             std::printf("rdm 0 %u\n", value);
                         else
                             std::printf("rdm %d\n", operation);
                         std::fflush(stdout);
                     });
    QObject::connect(&controller, &SimulatedController::daliFrameReceived,
                     [](std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t word) {
                         std::printf("dali-frame %08x\n", unsigned(word));
                         std::fflush(stdout);
                     });
    QObject::connect(&controller, &SimulatedController::daliAnswerSent,
                     [](std::uint32_t word, std::uint8_t value, bool answered) {
                         std::printf("dali-answer %08x %u %d\n", unsigned(word), unsigned(value),
                                     answered ? 1 : 0);
                         std::fflush(stdout);
                     });
    // What the devices hold, printed when it changes (after every frame of a line).
    std::map<std::pair<std::size_t, std::size_t>, std::string> printedDevices;
    const auto printDevices = [&controller, &identity, &printedDevices](bool print) {
        for (std::size_t line = 0; line < identity.daliLines.size(); ++line) {
            const auto& where = identity.daliLines[line];
            const SimulatedDaliBus* bus = controller.daliBus(where.type, where.number, where.line);
            if (!bus)
                continue;
            for (std::size_t index = 0; index < bus->devices().size(); ++index) {
                const std::string text = SimulatedDaliBus::stateText(bus->devices()[index]);
                std::string& printed = printedDevices[{line, index}];
                if (text == printed)
                    continue;
                printed = text;
                if (print)
                    std::printf("dali-device %zu %zu %s\n", line, index, text.c_str());
            }
        }
        std::fflush(stdout);
    };
    printDevices(false);
    QObject::connect(
        &controller, &SimulatedController::daliFrameReceived, &controller,
        [printDevices] { printDevices(true); }, Qt::QueuedConnection);
    QObject::connect(&controller, &SimulatedController::daliLevelReceived,
                     [](int kind, std::uint8_t address, std::uint8_t level) {
                         std::printf("dali-level %d %u %u\n", kind, unsigned(address),
                                     unsigned(level));
                         std::fflush(stdout);
                     });
    if (parser.isSet(frames))
        QObject::connect(&controller, &SimulatedController::liveOutputBytes,
                         [](const QByteArray& message) {
                             std::printf("frame %s\n", message.toHex().constData());
                             std::fflush(stdout);
                         });
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
