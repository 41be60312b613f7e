#include "model/legacy_theme_entry.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    legacyThemeEntryRegistrar(LegacyThemeEntry::staticTypeCode(),
                              &Archive::newInstance<LegacyThemeEntry>);

} // namespace

void LegacyThemeEntry::write(OutStream& out) const
{
    out << text << static_cast<quint8>(value);
}

void LegacyThemeEntry::read(InStream& in)
{
    QString storedText;
    quint8 storedValue = 0;
    in >> storedText >> storedValue;
    Archive::StreamDetail::checkElement(in);
    text = storedText;
    value = storedValue;
}
