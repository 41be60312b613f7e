#include "project/tovik_project_initialiser.h"

TovikProjectInitialiser::TovikProjectInitialiser()
{
    lengthUnit = Zelkor::LengthUnit::None;
}

TovikProjectInitialiser::~TovikProjectInitialiser() = default;
