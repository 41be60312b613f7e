// The fixture and fixture-model fix-ups of older projects (steps 14, 15, 16, 18, 19 and 30 of
// fixupProject): models that fixtures of archives up to version 61 carried themselves become
// fixture models, model elements of older definitions are repaired, manufacturer names are
// refreshed, DALI fixtures are collected for later steps, effect places of drawn fixtures are
// repaired, and fixture types changed during beta testing are reported.
#pragma once

#include "model/fixture_model_key.h"

#include <cstdint>

// Step 15: the channel-offset step of the parameters of a DALI model: 1 for the generic models
// 164 and 169 (manufacturer 0), 0 for every other model.
std::uint16_t daliParameterOffsetStep(const FixtureModelKey& key);

// Step 19: the effect places a fixture may hold.
constexpr std::uint32_t firstEffectPlace = 1;
constexpr std::uint32_t lastEffectPlace = 2000;
