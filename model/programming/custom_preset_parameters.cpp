#include "model/programming/custom_preset_parameters.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    customPresetParametersRegistrar(CustomPresetParameters::staticTypeCode(),
                                    &Archive::newInstance<CustomPresetParameters>);

} // namespace

bool CustomPresetParameters::operator!=(const CustomPresetParameters& other) const
{
    if (values.size() != other.values.size())
        return true;
    for (auto a = values.begin(), b = other.values.begin(); a != values.end(); ++a, ++b) {
        if (a->first != b->first || !(a->second == b->second))
            return true;
    }
    return false;
}

void CustomPresetParameters::write(OutStream& out) const
{
    Archive::writeValue(out, values);
}

void CustomPresetParameters::read(InStream& in)
{
    values.clear();
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        in >> name;
        Archive::StreamDetail::checkElement(in);
        auto it = values.find(name);
        if (it == values.end())
            it = values.emplace(name, CustomPresetValue()).first;
        Archive::readValue(in, it->second);
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Map);
}

void mergeDefinitions(CustomPresetParameters& target, const CustomPresetParameters& definition)
{
    CustomPresetParameters::Values rebuilt;
    for (const auto& entry : definition.values) {
        const CustomPresetValue& defined = entry.second;
        const auto old = target.values.find(entry.first);
        if (old == target.values.end() || old->second.kind != defined.kind) {
            rebuilt.emplace(entry.first, defined);
            continue;
        }
        CustomPresetValue value = old->second;
        value.attribute = defined.attribute;
        if (value.kind == CustomPresetValue::Integer) {
            for (std::size_t i = 1; i < value.integers.size(); ++i)
                value.integers[i] = defined.integers[i];
        } else if (value.kind == CustomPresetValue::Real) {
            value.reals[1] = defined.reals[1];
            value.reals[2] = defined.reals[2];
            value.realByte = defined.realByte;
        }
        rebuilt.emplace(entry.first, std::move(value));
    }
    target.values = std::move(rebuilt);
}

void markDifferences(CustomPresetParameters& a, const CustomPresetParameters& b)
{
    for (auto& entry : a.values) {
        if (!entry.second.common)
            continue;
        const auto other = b.values.find(entry.first);
        if (other == b.values.end() || entry.second != other->second)
            entry.second.common = false;
    }
}

void applyEdits(CustomPresetParameters& target, const CustomPresetParameters& edited)
{
    CustomPresetParameters::Values rebuilt;
    for (const auto& entry : edited.values) {
        if (entry.second.common) {
            rebuilt.emplace(entry.first, entry.second);
            continue;
        }
        const auto own = target.values.find(entry.first);
        if (own != target.values.end())
            rebuilt.emplace(entry.first, own->second);
    }
    target.values = std::move(rebuilt);
}
