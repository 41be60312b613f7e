#include "model/programming/cue.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar cueRegistrar(Cue::staticTypeCode(),
                                                  &Archive::newInstance<Cue>);

constexpr quint16 lastVersionWithBareCueMacros = 90;

} // namespace

Cue::Cue()
{
    look.setFadeTime(defaultFadeTime);
}

void Cue::write(OutStream& out) const
{
    Archive::writeValue(out, look);
    Archive::writeValue(out, macros);
    out << qint32(number);
}

void Cue::read(InStream& in)
{
    Archive::readValue(in, look);
    macros.clear();
    if (in.version <= lastVersionWithBareCueMacros) {
        qint32 overwritten = 0;
        quint16 count = 0;
        in >> overwritten >> count;
        Archive::StreamDetail::checkElement(in);
        for (quint16 i = 0; i < count; ++i) {
            quint16 kind = 0;
            quint32 value = 0;
            in >> kind >> value;
            Archive::StreamDetail::checkElement(in);
            CueMacro macro(kind, value);
            if (kind == CueMacro::daliKind)
                *macro.daliMacro() = DaliMacro::fromPacked32(value);
            macros.push_back(std::move(macro));
        }
    } else {
        Archive::readValue(in, macros);
    }
    in >> number;
    Archive::StreamDetail::checkElement(in);
}
