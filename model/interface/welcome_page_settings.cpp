#include "model/interface/welcome_page_settings.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    welcomePageSettingsRegistrar(Touch::WelcomePageSettings::staticTypeCode(),
                                 &Archive::newInstance<Touch::WelcomePageSettings>);

} // namespace

namespace Touch {

void WelcomePageSettings::write(OutStream& out) const
{
    Archive::writeValue(out, zoneA);
    Archive::writeValue(out, zoneB);
}

void WelcomePageSettings::read(InStream& in)
{
    Archive::readValue(in, zoneA);
    Archive::readValue(in, zoneB);
}

} // namespace Touch
