// What the timeline element time model needs of the timeline element editor: the timing of the
// selected elements and the edits that turn into the editor's undo commands. The application's
// timeline element editor implements it; tests drive a recording one.
#pragma once

#include "model/programming/skew_timing.h"

#include <QString>

#include <functional>
#include <vector>

class TimelineEl;

class TimelineElementEditorAccess
{
public:
    // The timing of one selected element.
    struct ElementTiming
    {
        int start = 0;
        int end = 0;
        int fadeTime = 0;
        int releaseTime = 0;
        SkewType skewType = SkewNone;
        SkewDirection skewDirection = SkewForwards;
    };

    virtual ~TimelineElementEditorAccess() = default;

    // In the editor's order.
    virtual std::vector<ElementTiming> selectedElements() const = 0;
    // Each changes every selected element in one undo step; false when nothing changed.
    virtual bool setStartTime(int time) = 0;
    virtual bool setEndTime(int time) = 0;
    virtual bool setLength(int time) = 0;
    virtual bool setFadeTime(int time) = 0;
    virtual bool setReleaseTime(int time) = 0;
    // Applies the change to a copy of every selected element and pushes one command, under the
    // text, for the elements that changed; the property id names the edit for merging.
    virtual void modifyElements(const QString& text,
                                std::function<void(unsigned elementId, TimelineEl& element)> change,
                                int propertyId) = 0;
};
