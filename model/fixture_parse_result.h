// What reading one fixture definition gives: an error text, empty when the definition was read
// and passed its checks, and the model as far as it was built (the caller discards it when the
// error is not empty).
#pragma once

#include "model/fixture_model.h"

#include <QString>

struct FixtureParseResult
{
    QString error;
    FixtureModel model;
};
