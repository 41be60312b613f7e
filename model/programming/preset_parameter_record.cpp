#include "model/programming/preset_parameter_record.h"

#include <QString>

#include <map>
#include <stdexcept>

namespace {

std::map<std::int32_t, PresetParameterRecords::Factory>& presetRecordFactories()
{
    static std::map<std::int32_t, PresetParameterRecords::Factory> factories;
    return factories;
}

} // namespace

PresetParameterRecord::~PresetParameterRecord() = default;

bool PresetParameterRecord::frameArrayDiffers(const PresetParameterRecord&) const
{
    return false;
}

std::int32_t PresetParameterRecord::recordingId() const
{
    return -1;
}

ContourParameters* PresetParameterRecord::contourParameters()
{
    return nullptr;
}

namespace PresetParameterRecords {

void registerRecord(std::int32_t type, Factory factory)
{
    if (!presetRecordFactories().emplace(type, factory).second)
        throw std::logic_error(QStringLiteral("Duplicate preset parameter record for type %1")
                                   .arg(type)
                                   .toStdString());
}

std::unique_ptr<PresetParameterRecord> create(std::int32_t type)
{
    const auto& factories = presetRecordFactories();
    const auto found = factories.find(type);
    if (found == factories.end() || !found->second)
        return nullptr;
    return found->second();
}

bool hasRecord(std::int32_t type)
{
    return presetRecordFactories().count(type) != 0;
}

std::vector<std::int32_t> registeredTypes()
{
    std::vector<std::int32_t> types;
    for (const auto& entry : presetRecordFactories())
        types.push_back(entry.first);
    return types;
}

} // namespace PresetParameterRecords
