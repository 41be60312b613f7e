#include "integrations/transforms/scene_advance_transform.h"

#include "components/lx_engine/playback/playback_api.h"

#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

#include <algorithm>
#include <utility>

namespace {

std::uint32_t sceneAdvanceProvider(const std::shared_ptr<IntegrationSink>& next)
{
    return next ? next->key().objectId : 0xFFFFFFFFu;
}

} // namespace

SceneAdvanceTransform::SceneAdvanceTransform(const Definition& definition,
                                             std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(next), m_spaceId(sceneAdvanceProvider(next)),
      m_selection(candidatesFor(definition, m_spaceId), definition.storedMode())
{
}

std::vector<std::uint32_t> SceneAdvanceTransform::candidatesFor(const Definition& definition,
                                                                std::uint32_t spaceId)
{
    const std::uint8_t content = definition.storedContent();
    if (content != std::uint8_t(Definition::Content::AllScenes) &&
        content != std::uint8_t(Definition::Content::AllScenesExceptOff))
        return definition.scenes();
    const bool withoutOff = content == std::uint8_t(Definition::Content::AllScenesExceptOff);
    // (number, id) in the engine's order; the stable sort keeps the first of equal numbers first.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> numbered;
    for (const std::uint32_t id : PlaybackAPI::getSpaceScenes(std::int32_t(spaceId))) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(id);
        if (!scene || (withoutOff && scene->type() == Scene::Off))
            continue;
        numbered.emplace_back(scene->userObjectId().number(), id);
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> ids;
    for (std::size_t at = 0; at < numbered.size(); ++at) {
        if (at == 0 || numbered[at].first != numbered[at - 1].first)
            ids.push_back(numbered[at].second);
    }
    return ids;
}

IntegrationValue SceneAdvanceTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::OnOff)
        return {};
    if (!value.toOnOff() || m_selection.candidates().empty())
        return IntegrationValue::objectId(0xFFFFFFFFu);
    std::uint32_t current = 0xFFFFFFFFu;
    if (m_selection.candidates().size() > 1)
        current = nextValue(log).toObjectId();
    return IntegrationValue::objectId(m_selection.select(current, log,
                                                         QStringLiteral("Selecting next scene"),
                                                         QStringLiteral("Selecting random scene")));
}
