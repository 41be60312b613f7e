#include "widgets/util/scene_state_brush.h"

#include "widgets/tovik_style.h"

QBrush sceneStateBrush(PlaybackAPI::SceneState state, const QStyle* style, qreal devicePixelRatio)
{
    Q_UNUSED(devicePixelRatio)
    const auto* tovikStyle = qobject_cast<const TovikStyle*>(style);
    if (!tovikStyle)
        return Qt::NoBrush;
    switch (state) {
    case PlaybackAPI::SceneState::Active:
    case PlaybackAPI::SceneState::Modified:
        return QBrush(tovikStyle->colour(QPalette::Active, TovikStyle::Positive));
    case PlaybackAPI::SceneState::Overridden:
        return QBrush(QColor(128, 128, 128));
    default:
        return Qt::NoBrush;
    }
}
