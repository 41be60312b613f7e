#include "plan/scene_icon_set.h"

#include <QFile>
#include <QSvgRenderer>

namespace {

const char* const sceneIconPaths[6] = {
    "vlrn:/icons/scene_static.svg",           "vlrn:/icons/scene_dynamic.svg",
    "vlrn:/icons/scene_timeline.svg",         "vlrn:/icons/scene_static_selected.svg",
    "vlrn:/icons/scene_dynamic_selected.svg", "vlrn:/icons/scene_timeline_selected.svg",
};

} // namespace

SceneIconSet::SceneIconSet() = default;

SceneIconSet::~SceneIconSet()
{
    for (auto slot = m_renderers.rbegin(); slot != m_renderers.rend(); ++slot)
        slot->reset();
}

void SceneIconSet::load()
{
    for (std::size_t slot = 0; slot < m_renderers.size(); ++slot) {
        const QString path = QString::fromLatin1(sceneIconPaths[slot]);
        if (QFile::exists(path))
            m_renderers[slot] = std::make_unique<QSvgRenderer>(path);
        else
            m_renderers[slot].reset();
    }
}

QSvgRenderer* SceneIconSet::renderer(std::uint8_t sceneType, bool selected) const
{
    if (sceneType > 2)
        return nullptr;
    if (selected && m_renderers[sceneType + 3])
        return m_renderers[sceneType + 3].get();
    return m_renderers[sceneType].get();
}
