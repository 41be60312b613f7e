#include "model/gui_features.h"

#include "archive/archive_exception.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    guiFeaturesRegistrar(GuiFeatures::staticTypeCode(),
                         &Archive::newInstance<GuiFeatures, Archive::ObjectBase>);

bool isAnyOfFeatures(std::int32_t feature, std::initializer_list<std::int32_t> features)
{
    return std::find(features.begin(), features.end(), feature) != features.end();
}

} // namespace

GuiFeatures::State GuiFeatures::defaultState(std::int32_t feature)
{
    if (feature < 0 || feature >= GuiFeatureCount)
        return Disabled;
    if (isAnyOfFeatures(feature, {FeatureEthernet, FeatureDmxIn, FeatureLuaScript,
                                  FeatureDviDisplayPort, FeatureIoModules, FeatureMuvD4}))
        return Enabled;
    if (isAnyOfFeatures(feature,
                        {FeatureTriggerVariables, FeatureCustomPresets, FeatureSelvaneCorant,
                         FeatureIoModuleCreator, FeatureInstallReplications,
                         FeatureTriggerControllerEdit, FeatureTridonicCustomDaliCommands,
                         FeatureAdditionalZrmPlusTargets, FeatureRefresh60Hz, FeatureStations,
                         FeatureTags, FeatureScheduling, FeatureDynamicScene, FeatureTimelineScene,
                         FeatureInteractions}))
        return Disabled;
    return Auto;
}

bool GuiFeatures::hasNoAutoMode(std::int32_t feature)
{
    return feature >= 0 && feature < GuiFeatureCount && defaultState(feature) != Auto;
}

GuiFeatures::GuiFeatures()
{
    for (std::int32_t feature = 0; feature < GuiFeatureCount; ++feature)
        m_states.emplace(feature, defaultState(feature));
}

std::int32_t GuiFeatures::state(std::int32_t feature) const
{
    const auto found = m_states.find(feature);
    return found == m_states.end() ? Disabled : found->second;
}

void GuiFeatures::setState(std::int32_t feature, std::int32_t state)
{
    const auto found = m_states.find(feature);
    if (found != m_states.end())
        found->second = State(state);
}

void GuiFeatures::streamOut(OutStream& out) const
{
    // The count is one byte: past 255 entries the highest numbers, unknown to this program, go.
    const std::size_t count = std::min(m_states.size(), maximumStoredEntries);
    out << static_cast<quint8>(count);
    std::size_t written = 0;
    for (auto it = m_states.begin(); it != m_states.end() && written < count; ++it, ++written)
        out << static_cast<quint8>(it->first) << static_cast<quint8>(it->second);
}

void GuiFeatures::streamIn(InStream& in)
{
    quint8 count = 0;
    in >> count;
    Archive::StreamDetail::checkElement(in);
    for (quint8 i = 0; i < count; ++i) {
        quint8 feature = 0, stored = 0;
        in >> feature >> stored;
        Archive::StreamDetail::checkElement(in);
        State state = State(stored);
        if (state == Auto && hasNoAutoMode(feature))
            state = Disabled;
        m_states[feature] = state;
    }
}

GuiFeatures* GuiFeatures::clone() const
{
    auto* copy = new GuiFeatures(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

Archive::ConstObjectPtr<GuiFeatures> findGuiFeatures(int dbId)
{
    try {
        return Archive::ConstObjectPtr<GuiFeatures>(
            Archive::findObject(getArrayIdForType<GuiFeatures>(), GuiFeatures::singletonId, dbId));
    } catch (const Archive::archive_exception&) {
        // No open database: nothing is switched.
        return {};
    }
}
