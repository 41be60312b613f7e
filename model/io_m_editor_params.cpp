#include "model/io_m_editor_params.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <list>
#include <map>
#include <utility>

namespace {

constexpr quint16 firstEditorVersionWithTaggedItems = 133;
constexpr quint16 firstEditorVersionWithCountedItems = 275;
constexpr quint16 firstEditorVersionWithSpecialValueText = 169;
constexpr quint16 firstEditorVersionWithSpinboxBase = 463;
constexpr quint16 firstEditorVersionWithDoubleDefault = 532;

// A uint32 count, then text and value per item, untagged.
void writeCountedItems(OutStream& out, const IoMDropdownItems& items)
{
    out << quint32(items.size());
    for (const IoMDropdownItem& item : items)
        out << item.text << item.value;
}

// Never reserves by the stored count: a short stream fails at its first missing item.
IoMDropdownItems readCountedItems(InStream& in)
{
    const quint32 count = Archive::StreamDetail::readCount(in);
    IoMDropdownItems items;
    for (quint32 i = 0; i < count; ++i) {
        IoMDropdownItem item;
        in >> item.text >> item.value;
        Archive::StreamDetail::checkElement(in);
        items.push_back(std::move(item));
    }
    return items;
}

IoMDropdownItems readDropdownItems(InStream& in, quint16 version)
{
    if (version >= firstEditorVersionWithCountedItems)
        return readCountedItems(in);
    IoMDropdownItems items;
    if (version >= firstEditorVersionWithTaggedItems) {
        std::list<std::pair<QString, QVariant>> pairs;
        Archive::readValue(in, pairs);
        for (auto& pair : pairs)
            items.push_back({std::move(pair.first), std::move(pair.second)});
    } else {
        std::map<QString, QVariant> byText;
        Archive::readValue(in, byText);
        for (auto& entry : byText)
            items.push_back({entry.first, std::move(entry.second)});
    }
    return items;
}

} // namespace

bool IoMSpinboxParams::operator==(const IoMSpinboxParams& other) const
{
    return min == other.min && max == other.max && step == other.step && suffix == other.suffix &&
           defaultValue == other.defaultValue && specialValueText == other.specialValueText &&
           base == other.base;
}

bool IoMDoubleSpinboxParams::operator==(const IoMDoubleSpinboxParams& other) const
{
    return min == other.min && max == other.max && step == other.step && suffix == other.suffix &&
           decimals == other.decimals && defaultValue == other.defaultValue &&
           specialValueText == other.specialValueText;
}

void writeIoMEditorParams(OutStream& out, const IoMDropdownParams& params)
{
    writeCountedItems(out, params.items);
    out << qint32(params.defaultIndex);
}

void writeIoMEditorParams(OutStream& out, const IoMSpinboxParams& params)
{
    out << qint32(params.min) << qint32(params.max) << qint32(params.step) << params.suffix
        << qint32(params.defaultValue) << params.specialValueText << quint8(params.base);
}

void writeIoMEditorParams(OutStream& out, const IoMDoubleSpinboxParams& params)
{
    out << params.min << params.max << params.step << params.suffix << qint32(params.decimals)
        << params.specialValueText << params.defaultValue;
}

void writeIoMEditorParams(OutStream& out, const IoMIpAddressParams& params)
{
    out << params.defaultValue;
}

void writeIoMEditorParams(OutStream& out, const IoMToggleParams& params)
{
    out << params.defaultValue;
}

void writeIoMEditorParams(OutStream& out, const IoMLineEditParams& params)
{
    out << params.placeholder << params.validator << params.defaultValue;
}

void writeIoMEditorParams(OutStream& out, const IoMMultipleDropdownParams& params)
{
    writeCountedItems(out, params.items);
    out << params.defaults << params.placeholder << params.allowAny;
}

void readIoMEditorParams(InStream& in, IoMDropdownParams& params, quint16 version)
{
    params.items = readDropdownItems(in, version);
    qint32 index = -1;
    in >> index;
    params.defaultIndex = index;
}

void readIoMEditorParams(InStream& in, IoMSpinboxParams& params, quint16 version)
{
    qint32 min = 0, max = 0, step = 0, value = 0;
    in >> min >> max >> step >> params.suffix >> value;
    params.min = min;
    params.max = max;
    params.step = step;
    params.defaultValue = value;
    if (version >= firstEditorVersionWithSpecialValueText)
        in >> params.specialValueText;
    if (version >= firstEditorVersionWithSpinboxBase) {
        quint8 base = 10;
        in >> base;
        params.base = base;
    }
}

void readIoMEditorParams(InStream& in, IoMDoubleSpinboxParams& params, quint16 version)
{
    qint32 decimals = 0;
    in >> params.min >> params.max >> params.step >> params.suffix >> decimals;
    params.decimals = decimals;
    if (version >= firstEditorVersionWithSpecialValueText)
        in >> params.specialValueText;
    if (version >= firstEditorVersionWithDoubleDefault)
        in >> params.defaultValue;
}

void readIoMEditorParams(InStream& in, IoMIpAddressParams& params, quint16)
{
    in >> params.defaultValue;
}

void readIoMEditorParams(InStream& in, IoMToggleParams& params, quint16)
{
    in >> params.defaultValue;
}

void readIoMEditorParams(InStream& in, IoMLineEditParams& params, quint16)
{
    in >> params.placeholder >> params.validator >> params.defaultValue;
}

void readIoMEditorParams(InStream& in, IoMMultipleDropdownParams& params, quint16)
{
    params.items = readCountedItems(in);
    in >> params.defaults >> params.placeholder >> params.allowAny;
}
