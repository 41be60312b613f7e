// The class of a fixture model as the fixture definition format names it; the numbers are the
// stored values.
#pragma once

#include <QMetaType>

#include <cstdint>

enum ModelClass : std::uint8_t {
    ModelClassUnknown = 0,
    ModelClassConventional = 1,
    ModelClassAccessory = 2,
    ModelClassController = 3,
    ModelClassLed = 4,
    ModelClassSpot = 5,
    ModelClassWash = 6,
    ModelClassMirror = 7,
    ModelClassMedia = 8,
    ModelClassDali = 9,
    ModelClassFountain = 10,
    ModelClassOrlume = 11,
    ModelClassCount = 12
};

// Item models carry it under the metatype name "FixModelClass".
Q_DECLARE_METATYPE(ModelClass)
