#include "fixture_library/fixture_template_parameters.h"

std::uint32_t fixtureTemplateElementPart(const FixtureTemplateParameters& parameters,
                                         std::uint32_t index)
{
    constexpr std::uint32_t noPart = 256;
    if (parameters.patchMode > FixtureTemplateParameters::PointCountGiven ||
        parameters.elementsPerPoint == 0)
        return noPart;
    return index / parameters.elementsPerPoint;
}
