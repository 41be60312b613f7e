// The DALI side of the engine's play element factory: the DALI elements of a look's DALI
// targets, and the hand-over of the targets to the DALI fixture element that sends them.
#include "components/lx_engine/playback/engine_play_element_factory.h"

#include "components/lx_engine/playback/dali_play_el.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"

std::unique_ptr<PlayEl>
EnginePlayElementFactory::createDaliElement(PlaybackBase& playback, std::uint8_t kind,
                                            const PlayParam& param, std::uint8_t value,
                                            std::uint8_t fadeByte, std::int32_t position)
{
    auto element = std::make_unique<DaliPlayEl>(playback);
    element->initialise(kind, param, value, fadeByte, position);
    return element;
}

void EnginePlayElementFactory::applyDaliTargets(PlayFixElement& fixture, const DaliEl& targets,
                                                std::optional<std::uint8_t> fadeCode)
{
    if (auto* dali = dynamic_cast<DaliPlayFixElement*>(&fixture))
        dali->setListTargets(targets, fadeCode);
}
