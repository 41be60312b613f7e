#include "model/orlume_scenes.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    orlumeScenesRegistrar(OrlumeScenes::staticTypeCode(),
                          &Archive::newInstance<OrlumeScenes, Archive::ObjectBase>);

} // namespace

std::uint8_t OrlumeScenes::outputOf(std::uint32_t sceneId) const
{
    const auto found = m_sceneOutputs.find(sceneId);
    return found == m_sceneOutputs.end() ? noOutput : found->second;
}

void OrlumeScenes::setOutput(const bitvector& scenes, std::uint8_t output)
{
    if (output > noOutput)
        return;
    for (auto scene = scenes.find_first(); scene != bitvector::npos;
         scene = scenes.find_next(scene)) {
        const auto sceneId = static_cast<std::uint32_t>(scene);
        if (output == noOutput)
            m_sceneOutputs.erase(sceneId);
        else
            m_sceneOutputs[sceneId] = output;
    }
}

bool OrlumeScenes::anyAssigned(const bitvector& scenes) const
{
    for (const auto& entry : m_sceneOutputs) {
        if (entry.first < scenes.size() && scenes.test(entry.first))
            return true;
    }
    return false;
}

void OrlumeScenes::streamIn(InStream& in)
{
    SceneOutputs outputs;
    Archive::readValue(in, outputs);
    m_sceneOutputs = std::move(outputs);
}

void OrlumeScenes::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_sceneOutputs);
}

OrlumeScenes* OrlumeScenes::clone() const
{
    auto* copy = new OrlumeScenes(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
