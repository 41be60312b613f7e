#include "model/interface/welcome_page_zone_settings.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    welcomePageZoneSettingsRegistrar(Touch::WelcomePageZoneSettings::staticTypeCode(),
                                     &Archive::newInstance<Touch::WelcomePageZoneSettings>);

} // namespace

namespace Touch {

void WelcomePageZoneSettings::write(OutStream& out) const
{
    out << static_cast<quint8>(mode) << value;
}

void WelcomePageZoneSettings::read(InStream& in)
{
    quint8 readMode = 0;
    QVariant readValue;
    in >> readMode >> readValue;
    Archive::StreamDetail::checkElement(in);
    mode = WelcomePageZoneMode(readMode);
    value = readValue;
}

} // namespace Touch
