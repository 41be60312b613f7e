// PlayParam: the play parameter of an ordinary channel (pan, tilt, a colour component, a wheel).
// Every tick it walks its elements from the top, releases to the channel's default value what
// no element claims, and turns the value into the channel's output: effect offset, the fixture
// element's intensity scaling and dimmer curve for dimmable channels, and inversion. A changed
// output is reported once to the plan view's change hook until the plan has read it.
//
// IntensityPlayParam, HueTablePlayParam and OtherColourPlayParam derive from it; the play
// fixture element chooses the class per function.
#pragma once

#include "components/lx_engine/playback/play_param_base.h"

#include "model/parameter.h"

class DimmerCurve;

class PlayParam : public PlayParamBase
{
public:
    PlayParam(std::uint32_t functionId, PlayFixElement& fixtureElement, const Parameter& info,
              std::uint16_t curve, bool inverted);
    ~PlayParam() override;

    // Inline: a mask completion's element takes it on nearly every channel of its space.
    std::uint32_t defaultPath() const final { return info->crossfade & 0x0F; }
    // Inline: a look plan's renewals take it for every channel of the look.
    void elementRemoved(std::size_t position, bool) final
    {
        const PlayEl* removed = elements[position].get();
        if (delayedElement == removed)
            delayedElement = nullptr;
        if (ownerElement == removed)
            ownerElement = nullptr;
    }
    std::size_t eraseElement(std::size_t position) final;
    // eraseElement's steps for each element of the playback, in one pass over the list: a
    // scene's removal takes one or two elements out of every channel of its space.
    void removePlayback(PlaybackBase& playback) override;
    void refresh(PlayFixElement& fixtureElement) override;
    // The same steps, inline where the fixture element refreshes its parameters (in
    // play_param_walk.h): most parameters are of this class exactly.
    [[gnu::always_inline]] inline void refreshInline(PlayFixElement& fixtureElement);
    PlayParam* asPlayParam() override { return this; }

    void setInfo(const Parameter& info);
    void setSource(PlayParamBase& source);
    void setCurve(std::uint16_t curve);
    void setInverted(bool inverted);
    void markDirty() { dirty = true; }

    // Resets the refresh fields and walks the elements (no release to the default, no output).
    void walkElements(PlayFixElement& fixtureElement);
    // Sets (or keeps) the feedback switch, takes the output as shown and applies the change
    // hook rule.
    void setFeedbackEnabled(bool enabled, PlayFixElement& fixtureElement);
    void refreshFeedback(PlayFixElement& fixtureElement);
    // When a transparency element starts: every lower element of its playback and element key
    // that is not releasing releases with the transparency's fade, so it fades out under it.
    void releaseMatchingPlayels(const PlayEl& transparency);

    // The dimmer curve of the channel's curve index on the level (8- or 16-bit lookup); an empty
    // slot is the identity, an index beyond the table is reported and taken as the identity.
    std::int32_t applyCurve(PlayFixElement& fixtureElement, std::int32_t value) const;

    // Whether parameter traces are printed (off).
    static constexpr bool traceEnabled = false;

protected:
    // Steps 1 and 2 of a refresh: reset, then walk the elements. Inline, in play_param_walk.h
    // (forced: every channel takes it every tick).
    [[gnu::always_inline]] inline void resetAndWalk();
    // Applies the registered modifiers from the last to the first onto `base`, where no element
    // claimed the channel. Inline: mostly one did.
    void releaseToDefault(PlayFixElement& fixtureElement, bool intensity)
    {
        if (owner == nullptr && modifierCount != 0)
            applyModifiersToDefault(fixtureElement, intensity);
    }

private:
    void applyModifiersToDefault(PlayFixElement& fixtureElement, bool intensity);
};
