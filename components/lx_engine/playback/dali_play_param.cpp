#include "components/lx_engine/playback/dali_play_param.h"

#include "components/lx_engine/playback/dali_play_el.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"

#include "model/parameter.h"
#include "zelkor_core/logging.h"

#include <algorithm>

DaliPlayParam::DaliPlayParam(std::uint32_t functionId, PlayFixElement& fixtureElement,
                             const Parameter& info, std::uint16_t curve)
    : PlayParam(functionId, fixtureElement, info, curve, false)
{
}

void DaliPlayParam::addElement(std::unique_ptr<PlayEl> element, bool)
{
    PlayParamBase::addElement(std::move(element), false);
}

void DaliPlayParam::releasePlayback(PlaybackBase&, std::int32_t, std::int32_t) {}

void DaliPlayParam::restackPlayback(PlaybackBase&) {}

void DaliPlayParam::removePlayback(PlaybackBase& playback)
{
    const bool topLeaves = !elements.empty() && elements.playbackAt(0) == &playback &&
                           dynamic_cast<const DaliPlayEl*>(elements[0].get()) != nullptr;
    PlayParam::removePlayback(playback);
    if (elements.empty() && info != nullptr)
        level = current = info->defaultValue;
    // The ballast was told the removed element's value: it is told what lies on top now, or
    // the parameter's default when the list is empty.
    if (topLeaves) {
        if (auto* dali = dynamic_cast<DaliPlayFixElement*>(owningElement))
            dali->topRemoved(functionId);
    }
}

void DaliPlayParam::refresh(PlayFixElement& fixtureElement)
{
    walkElements(fixtureElement);
    if (owner != nullptr) {
        level = base;
        current = opaqueBase;
        lastOwner = owner;
    }
    if (functionId == PlayFixElement::Intensity)
        output = std::uint16_t(std::clamp(fixtureElement.masterScale(level), 0, 255));
    else
        output = level;
    refreshFeedback(fixtureElement);
    if (traceEnabled)
        _gDebugTrace(0, "DaliPlayParam::refresh - result %x (%x,%d)\n", unsigned(output),
                     unsigned(level), int(fxSum));
}
