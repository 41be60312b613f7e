#include "io_modules/io_m_serial_transport.h"

#include "zelkor_core/logging.h"

#include <QSettings>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The speeds the terminal interface names.
speed_t speedFor(int baud)
{
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return B0;
    }
}

bool hangUpReported(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void logLine(const QString& text)
{
    gDebugLog(5, 2, "%s", text.toLocal8Bit().constData());
}

} // namespace

struct IoMSerialTransport::Mapping
{
    QByteArray path; // empty: unmapped
    speed_t speed = B9600;
};

struct IoMSerialTransport::Port
{
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    ~Port()
    {
        // A port may close inside its own notification.
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
        if (fd >= 0)
            ::close(fd);
    }
};

IoMSerialTransport::IoMSerialTransport(ReceivedCallable onReceived, HangUpCallable onHangUp)
    : m_onReceived(std::move(onReceived)), m_onHangUp(std::move(onHangUp))
{
}

IoMSerialTransport::~IoMSerialTransport() = default;

QString IoMSerialTransport::settingName(const SerialResource& resource)
{
    return QStringLiteral("%1.%2").arg(resource.key() >> 8).arg(resource.key() & 0xFF);
}

const IoMSerialTransport::Mapping& IoMSerialTransport::mapping(const SerialResource& resource)
{
    const auto found = m_mappings.find(resource);
    if (found != m_mappings.end())
        return found->second;
    Mapping& entry = m_mappings[resource];
    const QString name = settingName(resource);
    const QString value =
        QSettings().value(QStringLiteral("IoModules/SerialPorts/") + name).toString().trimmed();
    if (value.isEmpty())
        return entry;
    QString path = value;
    int baud = 9600;
    const int at = value.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        bool ok = false;
        path = value.left(at);
        baud = value.mid(at + 1).toInt(&ok);
        if (!ok)
            baud = -1;
    }
    const speed_t speed = speedFor(baud);
    if (speed == B0) {
        logLine(QStringLiteral("Serial port %1: unsupported baud rate in \"%2\"").arg(name, value));
        return entry;
    }
    struct stat info = {};
    const QByteArray local = path.toLocal8Bit();
    if (::stat(local.constData(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        logLine(QStringLiteral("Serial port %1: \"%2\" is not a character device").arg(name, path));
        return entry;
    }
    entry.path = local;
    entry.speed = speed;
    return entry;
}

bool IoMSerialTransport::open(const SerialResource& resource)
{
    if (isOpen(resource))
        return true;
    const Mapping& map = mapping(resource);
    if (map.path.isEmpty())
        return false;
    const int fd = ::open(map.path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    struct stat info = {};
    termios tio = {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || ::tcgetattr(fd, &tio) != 0) {
        if (fd >= 0)
            ::close(fd);
        logLine(QStringLiteral("Serial port %1: cannot open \"%2\"")
                    .arg(settingName(resource), QString::fromLocal8Bit(map.path)));
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSTOPB | PARENB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, map.speed);
    ::cfsetospeed(&tio, map.speed);
    ::tcsetattr(fd, TCSANOW, &tio);
    auto port = std::make_unique<Port>();
    port->fd = fd;
    port->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(port->notifier.get(), &QSocketNotifier::activated,
                     [this, resource] { readFrom(resource); });
    m_ports[resource] = std::move(port);
    return true;
}

void IoMSerialTransport::close(const SerialResource& resource)
{
    m_ports.erase(resource);
}

bool IoMSerialTransport::isOpen(const SerialResource& resource) const
{
    return m_ports.count(resource) != 0;
}

void IoMSerialTransport::setReading(const SerialResource& resource, bool reading)
{
    const auto found = m_ports.find(resource);
    if (found != m_ports.end())
        found->second->notifier->setEnabled(reading);
}

qint64 IoMSerialTransport::write(const SerialResource& resource, const QByteArray& bytes)
{
    const auto found = m_ports.find(resource);
    if (found == m_ports.end())
        return -1;
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(found->second->fd, bytes.constData() + written,
                                  static_cast<size_t>(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // full (EAGAIN) or failed: the rest waits for the next pass
    }
    return written;
}

void IoMSerialTransport::readFrom(const SerialResource& resource)
{
    const auto found = m_ports.find(resource);
    if (found == m_ports.end())
        return;
    // One bounded pass per notification: a fast peer cannot hold the runtime thread.
    char buffer[4096];
    QByteArray received;
    bool hungUp = false;
    for (int pass = 0; pass < 16; ++pass) {
        const ssize_t n = ::read(found->second->fd, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A terminal without data reads 0 or EAGAIN; an error other than that is a hang-up,
        // and so is a notification that finds nothing on a device that reports one.
        hungUp = n < 0 ? errno != EAGAIN && errno != EWOULDBLOCK
                       : pass == 0 && hangUpReported(found->second->fd);
        break;
    }
    if (!received.isEmpty())
        m_onReceived(resource, received);
    if (hungUp && isOpen(resource)) {
        close(resource);
        m_onHangUp(resource);
    }
}
