#include "property_models/scene_transition_property_model.h"

#include "property_models/scene_transition_access.h"

#include "zelkor_core/chrono_meta_type.h"

#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::uint8_t noSceneType = 255;

bool hasTransition(std::uint8_t type)
{
    return type == Scene::Static || type == Scene::Dynamic;
}

} // namespace

SceneTransitionPropertyModel::SceneTransitionPropertyModel(SceneTransitionAccess& owner,
                                                           QObject* parent)
    : AbstractPropertyModel(parent), m_owner(owner)
{
}

SceneTransitionPropertyModel::~SceneTransitionPropertyModel()
{
    QObject::disconnect(m_connection);
}

void SceneTransitionPropertyModel::setScene(Archive::ObjectId scene)
{
    const Archive::ObjectId old = m_scene;
    std::uint8_t type = noSceneType;
    if (scene != Archive::INVALID_OBJECT) {
        if (const auto found = Archive::findObject<Scene>(scene))
            type = found->type();
    }
    if (hasTransition(type)) {
        m_scene = scene;
        m_type = type;
        if (scene == old)
            return;
        if (!m_connection)
            m_connection = m_owner.connectFadeTimeChanged(this, [this] { update(); });
    } else {
        m_scene = Archive::INVALID_OBJECT;
        m_type = noSceneType;
        if (old == Archive::INVALID_OBJECT)
            return;
        QObject::disconnect(m_connection);
        m_connection = QMetaObject::Connection();
    }
    update();
}

void SceneTransitionPropertyModel::update()
{
    // Widened before scaling: a look's centiseconds may be any 32-bit value.
    const std::chrono::milliseconds time(
        m_type == noSceneType ? 0 : std::int64_t(m_owner.lookFadeTime()) * 10);
    if (time == m_time)
        return;
    m_time = time;
    emitValueChanged(TransitionTime);
    emitFlagsChanged(TransitionTime);
}

bool SceneTransitionPropertyModel::setTransitionTime(std::chrono::milliseconds time)
{
    return setValue(TransitionTime, QVariant::fromValue(time));
}

QVariant SceneTransitionPropertyModel::value(int propertyId) const
{
    return propertyId == TransitionTime ? QVariant::fromValue(m_time) : QVariant();
}

bool SceneTransitionPropertyModel::setValue(int propertyId, const QVariant& value)
{
    if (propertyId != TransitionTime)
        return false;
    std::chrono::milliseconds time{0};
    if (value.canConvert<std::chrono::milliseconds>())
        time = value.value<std::chrono::milliseconds>();
    else if (value.canConvert<qlonglong>())
        time = std::chrono::milliseconds(value.toLongLong());
    if (time == m_time || m_type == noSceneType)
        return true;
    // Whole centiseconds, within what the look stores.
    const auto centiseconds = std::clamp<std::int64_t>(time.count() / 10, 0, INT32_MAX);
    m_owner.setLookFadeTime(std::int32_t(centiseconds));
    if (m_type == Scene::Dynamic)
        m_owner.setSelectedElementsFadeTime(
            std::int32_t(std::clamp<std::int64_t>(time.count(), 0, INT32_MAX)));
    return true;
}

AbstractPropertyModel::Flags SceneTransitionPropertyModel::flags(int) const
{
    return Flags(Enabled | Visible);
}

std::vector<int> SceneTransitionPropertyModel::propertyIds() const
{
    return {TransitionTime};
}
