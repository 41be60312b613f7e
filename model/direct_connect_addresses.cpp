#include "model/direct_connect_addresses.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QLatin1String>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace {

const Archive::ModelFactoryRegistrar directConnectAddressesRegistrar(
    DirectConnectAddresses::staticTypeCode(),
    &Archive::newInstance<DirectConnectAddresses, Archive::ObjectBase>);

QString dottedAddressText(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24 & 0xFFu)
        .arg(address >> 16 & 0xFFu)
        .arg(address >> 8 & 0xFFu)
        .arg(address & 0xFFu);
}

bool allLabelsNumeric(const QString& host)
{
    for (const QString& label : host.split(QLatin1Char('.'))) {
        for (const QChar c : label)
            if (!c.isDigit())
                return false;
    }
    return true;
}

} // namespace

QRegularExpression DirectConnectAddresses::addressRegex()
{
    return QRegularExpression(QStringLiteral("^(%1|%2)(:\\d+)?$")
                                  .arg(QLatin1String(ipRegex), QLatin1String(hostNameRegex)));
}

bool DirectConnectAddresses::isValidAddress(const QString& address)
{
    static const QRegularExpression expression = addressRegex();
    static const QRegularExpression ipOnly(QStringLiteral("^%1$").arg(QLatin1String(ipRegex)));
    const QRegularExpressionMatch match = expression.match(address);
    if (!match.hasMatch() || match.capturedLength(0) != address.size())
        return false;
    const QString host = match.captured(1);
    if (allLabelsNumeric(host) && !ipOnly.match(host).hasMatch())
        return false;
    // The port group is the expression's last.
    const QString port = match.captured(expression.captureCount());
    if (!port.startsWith(QLatin1Char(':')))
        return true;
    bool ok = false;
    const uint number = port.midRef(1).toUInt(&ok);
    return ok && number >= 1 && number <= 65535;
}

bool DirectConnectAddresses::canAdd(const QString& address) const
{
    return !contains(address) && isValidAddress(address);
}

DirectConnectAddresses::AddressSet DirectConnectAddresses::usableAddresses() const
{
    AddressSet usable;
    for (const QString& address : m_addresses)
        if (isValidAddress(address))
            usable.insert(address);
    return usable;
}

void DirectConnectAddresses::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_addresses);
}

void DirectConnectAddresses::streamIn(InStream& in)
{
    AddressSet addresses;
    if (in.version > 30) {
        Archive::readValue(in, addresses);
    } else {
        std::set<std::uint32_t> numbers;
        Archive::readValue(in, numbers);
        for (const std::uint32_t number : numbers)
            addresses.insert(dottedAddressText(number));
    }
    m_addresses = std::move(addresses);
}

DirectConnectAddresses* DirectConnectAddresses::clone() const
{
    auto* copy = new DirectConnectAddresses(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
