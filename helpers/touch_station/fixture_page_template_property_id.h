// The property ids of the fixture page editor: the template type in bits 0-7 and, for one of the
// template's two options, the option flag in bits 16-31 (0 for the template itself).
#pragma once

#include "model/interface/touch_types.h"

#include <cstdint>
#include <optional>
#include <utility>

std::uint32_t fixturePageTemplatePropertyId(Touch::PageTemplateType type,
                                            std::optional<Touch::PageTemplateOption> flag = {});
// The type and, for an id above 0xFFFF, the option flag.
std::pair<Touch::PageTemplateType, std::optional<Touch::PageTemplateOption>>
splitFixturePageTemplatePropertyId(std::uint32_t id);
