#include "model/simple_ethernet_api_settings.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar simpleEthernetApiSettingsRegistrar(
    SimpleEthernetApiSettings::staticTypeCode(),
    &Archive::newInstance<SimpleEthernetApiSettings, Archive::ObjectBase>);

bool storesUnsetPortsAsZero(quint16 version)
{
    return version < 553 || (version >= 580 && version <= 609);
}

} // namespace

void SimpleEthernetApiSettings::streamOut(OutStream& out) const
{
    out << enabled << static_cast<quint16>(listenPort) << feedbackEnabled
        << static_cast<quint32>(feedbackAddress) << static_cast<quint16>(feedbackPort);
}

void SimpleEthernetApiSettings::streamIn(InStream& in)
{
    bool apiEnabled = false;
    quint16 listen = 0;
    bool feedback = false;
    quint32 address = 0;
    quint16 port = 0;
    in >> apiEnabled >> listen >> feedback >> address >> port;
    Archive::StreamDetail::checkElement(in);
    if (storesUnsetPortsAsZero(in.version)) {
        if (listen == 0)
            listen = defaultPort;
        if (port == 0)
            port = defaultPort;
    }
    enabled = apiEnabled;
    listenPort = listen;
    feedbackEnabled = feedback;
    feedbackAddress = address;
    feedbackPort = port;
}

SimpleEthernetApiSettings* SimpleEthernetApiSettings::clone() const
{
    auto* copy = new SimpleEthernetApiSettings(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
