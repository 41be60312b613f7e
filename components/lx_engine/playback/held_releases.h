// HeldReleases: the releases of a timeline's loop point, held back until its restart. At a loop
// point a timeline releases the keys of its last cue, then everything it placed, and at once
// starts its first cue again, whose look plan mostly renews each channel's element in place:
// the renewal sets every field a release sets, so on those channels the releases change nothing,
// yet they visit every parameter and element of the timeline once more at full capacity. Held,
// they are applied channel by channel where the restart does not renew the element in place,
// and to every channel the restart does not reach when the hold ends, each channel receiving
// them in the order they were made. Engine thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class PlayFixElement;

struct HeldReleases
{
    // A key release of the last cue on one fixture element (its intensity, colour and colour
    // temperature functions).
    struct KeyRelease
    {
        PlayFixElement* fixture = nullptr;
        std::uint16_t elementKey = 0;
        std::int32_t time = 0;
        std::int32_t fade = 0;
    };

    // Releases are held while this is set.
    bool holding = false;
    // In the order made; sorted by fixture element (keeping that order) before they are applied.
    std::vector<KeyRelease> keys;
    bool keysSorted = true;
    // The key releases by fixture element, each element's in the order made.
    void sortKeys()
    {
        if (keysSorted)
            return;
        const auto byFixture = [](const KeyRelease& a, const KeyRelease& b) {
            return std::less<const PlayFixElement*>()(a.fixture, b.fixture);
        };
        // Mostly made in that order already: the stable sort, which takes a buffer from the
        // heap, only where they are not.
        if (!std::is_sorted(keys.begin(), keys.end(), byFixture))
            std::stable_sort(keys.begin(), keys.end(), byFixture);
        keysSorted = true;
    }
    // The end release of everything the playback placed, made after the key releases.
    bool ended = false;
    std::int32_t endTime = 0;
    std::int32_t endFade = 0;
};
