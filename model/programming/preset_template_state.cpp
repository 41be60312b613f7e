#include "model/programming/preset_template_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <vector>

namespace {

const Archive::ModelFactoryRegistrar
    presetTemplateStateRegistrar(PresetTemplateState::staticTypeCode(),
                                 &Archive::newInstance<PresetTemplateState, Archive::ObjectBase>);

constexpr std::uint32_t builtInTemplateMark = 0x00000030;

} // namespace

void PresetTemplateState::streamIn(InStream& in)
{
    std::map<QUuid, quint16> ids;
    Archive::readValue(in, ids);
    templateIds = TemplateIds(ids.begin(), ids.end());
}

void PresetTemplateState::streamOut(OutStream& out) const
{
    const std::map<QUuid, quint16> ids(templateIds.begin(), templateIds.end());
    Archive::writeValue(out, ids);
}

PresetTemplateState* PresetTemplateState::clone() const
{
    auto* copy = new PresetTemplateState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

QUuid presetUuidFromNumber(std::uint32_t number)
{
    return QUuid(builtInTemplateMark, 0x0000, 0x8000, 0x80, 0x00, 0x00, 0x00, quint8(number >> 24),
                 quint8(number >> 16), quint8(number >> 8), quint8(number));
}

std::int32_t presetNumberFromUuid(const QUuid& uuid)
{
    if (uuid.data1 != builtInTemplateMark)
        return -1;
    return std::int32_t(std::uint32_t(uuid.data4[4]) << 24 | std::uint32_t(uuid.data4[5]) << 16 |
                        std::uint32_t(uuid.data4[6]) << 8 | std::uint32_t(uuid.data4[7]));
}

PresetTemplates::PresetTemplateId nextFreePresetKey(const PresetTemplateState& state)
{
    if (state.templateIds.empty())
        return 0;
    std::vector<bool> used(0x10000, false);
    PresetTemplates::PresetTemplateId largest = 0;
    for (const auto& entry : state.templateIds) {
        used[entry.second] = true;
        largest = std::max(largest, entry.second);
    }
    const auto next = PresetTemplates::PresetTemplateId(largest + 1);
    if (!used[next])
        return next;
    const auto unused = std::find(used.begin(), used.end(), false);
    return unused == used.end() ? 0 : PresetTemplates::PresetTemplateId(unused - used.begin());
}
