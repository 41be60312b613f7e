// The brush that marks a scene's play state on its card and on the canvas: the style's Positive
// colour while the scene plays (as set or modified), grey while another scene overrides it, and
// no brush for an inactive scene or under another style.
#pragma once

#include "components/lx_engine/playback/space_state.h"

#include <QBrush>

class QStyle;

QBrush sceneStateBrush(PlaybackAPI::SceneState state, const QStyle* style, qreal devicePixelRatio);
