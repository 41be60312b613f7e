#include "model/interface/page_template_entry.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

constexpr quint16 firstVersionWithPageOptions = 371;

} // namespace

void PageTemplateEntry::write(OutStream& out) const
{
    out << static_cast<quint8>(type) << static_cast<quint32>(options);
}

void PageTemplateEntry::read(InStream& in)
{
    quint8 readType = 0;
    quint32 readOptions = 0;
    in >> readType;
    if (in.version >= firstVersionWithPageOptions)
        in >> readOptions;
    Archive::StreamDetail::checkElement(in);
    type = Touch::PageTemplateType(readType);
    options = Touch::PageTemplateOptionFlags(readOptions);
}
