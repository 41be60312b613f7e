#include "scheduling/new_interface_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    newInterfaceDataRegistrar(NewInterfaceData::staticTypeCode(),
                              &Archive::newInstance<NewInterfaceData>);

constexpr quint16 firstVersionWithOutlineValues = 373;

} // namespace

NewInterfaceData::NewInterfaceData() : pages(1) {}

void NewInterfaceData::write(OutStream& out) const
{
    out << name << quint8(mode) << quint16(value1) << quint16(value2) << fontText1 << fontText2
        << text3;
    Archive::writeValue(out, pages);
    Archive::writeValue(out, ids);
}

void NewInterfaceData::read(InStream& in)
{
    quint8 storedMode = 0;
    in >> name >> storedMode;
    mode = storedMode;
    if (in.version >= firstVersionWithOutlineValues) {
        quint16 first = 0;
        quint16 second = 0;
        in >> first >> second;
        value1 = first;
        value2 = second;
    }
    in >> fontText1 >> fontText2 >> text3;
    in.throwIfFailed();
    Archive::readValue(in, pages);
    Archive::readValue(in, ids);
}

bool NewInterfaceData::operator==(const NewInterfaceData& other) const
{
    return name == other.name && mode == other.mode && value1 == other.value1 &&
           value2 == other.value2 && fontText1 == other.fontText1 && fontText2 == other.fontText2 &&
           text3 == other.text3 && pages == other.pages && ids == other.ids;
}
