// What the scene transition model needs of the scene editor that owns it: the fade time of the
// look being edited (in centiseconds), a way to follow its changes, and the timeline element
// editor's fade-time edit of the selected elements. The scene editor implements it.
#pragma once

#include <QMetaObject>

#include <cstdint>
#include <functional>

class QObject;

class SceneTransitionAccess
{
public:
    virtual ~SceneTransitionAccess() = default;

    virtual std::int32_t lookFadeTime() const = 0;
    // Stores a different time, announces it and counts a modification of the look; an equal
    // time does nothing.
    virtual void setLookFadeTime(std::int32_t centiseconds) = 0;
    // Calls changed (in the context's thread) after every change of the look's fade time, until
    // the connection is broken or the context is destroyed.
    virtual QMetaObject::Connection connectFadeTimeChanged(QObject* context,
                                                           std::function<void()> changed) = 0;
    // Gives every selected timeline element with another fade time this one, as one undo step;
    // whether a step was pushed.
    virtual bool setSelectedElementsFadeTime(std::int32_t milliseconds) = 0;
};
