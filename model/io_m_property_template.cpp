#include "model/io_m_property_template.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <list>

namespace {

const Archive::ModelFactoryRegistrar
    ioMPropertyTemplateRegistrar(IoMPropertyTemplate::staticTypeCode(),
                                 &Archive::newInstance<IoMPropertyTemplate>);

constexpr quint16 firstTemplateVersionWithAlternativeNames = 127;
constexpr quint16 firstPropertyVersionWithVariablesEnabled = 143;

QVariant chosenItemValues(const IoMMultipleDropdownParams& params)
{
    QVariantList values;
    for (const std::size_t index : Zelkor::setBitIds(params.defaults)) {
        if (index < params.items.size())
            values.append(params.items[index].value);
    }
    return values;
}

} // namespace

QVariant IoMPropertyTemplate::defaultValue() const
{
    if (const auto* dropdown = editor.paramsOf<IoMDropdownParams>()) {
        const std::int32_t index = dropdown->defaultIndex;
        if (index >= 0 && std::size_t(index) < dropdown->items.size())
            return dropdown->items[std::size_t(index)].value;
        return QVariant();
    }
    if (const auto* spinbox = editor.paramsOf<IoMSpinboxParams>())
        return QVariant(int(spinbox->defaultValue));
    if (const auto* spinbox = editor.paramsOf<IoMDoubleSpinboxParams>())
        return QVariant(spinbox->defaultValue);
    if (const auto* address = editor.paramsOf<IoMIpAddressParams>())
        return QVariant(address->defaultValue);
    if (const auto* toggle = editor.paramsOf<IoMToggleParams>())
        return QVariant(toggle->defaultValue);
    if (const auto* line = editor.paramsOf<IoMLineEditParams>())
        return QVariant(line->defaultValue);
    if (const auto* multiple = editor.paramsOf<IoMMultipleDropdownParams>())
        return chosenItemValues(*multiple);
    return QVariant();
}

void IoMPropertyTemplate::write(OutStream& out) const
{
    out << name << quint8(type);
    Archive::writeValue(out, editor);
    writeIoMAlternativeNames(out, aka);
    out << variablesEnabled;
}

void IoMPropertyTemplate::read(InStream& in)
{
    *this = IoMPropertyTemplate();
    quint8 storedType = noType;
    in >> name >> storedType;
    type = storedType;
    Archive::readValue(in, editor);
    if (in.version >= firstTemplateVersionWithAlternativeNames)
        readIoMAlternativeNames(in, aka);
    if (in.version >= firstPropertyVersionWithVariablesEnabled)
        in >> variablesEnabled;
}

bool IoMPropertyTemplate::operator==(const IoMPropertyTemplate& other) const
{
    return variablesEnabled == other.variablesEnabled && name == other.name && aka == other.aka &&
           type == other.type && editor == other.editor;
}

void writeIoMAlternativeNames(OutStream& out, const QStringList& names)
{
    Archive::writeValue(out, std::list<QString>(names.begin(), names.end()));
}

void readIoMAlternativeNames(InStream& in, QStringList& names)
{
    std::list<QString> stored;
    Archive::readValue(in, stored);
    names = QStringList(stored.begin(), stored.end());
}
