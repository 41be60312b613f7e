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

// Whether a type of the class may be patched to a universe of the protocol (an
// `OutputDriverType` code): DALI types only to DALI interfaces, Orlume types only to Dovrel
// stations, every other class to any other protocol; nothing to kind 0, no universe.
bool modelClassCanPatchTo(int modelClass, std::uint16_t universeKind);

// Item models carry it under the metatype name "FixModelClass".
Q_DECLARE_METATYPE(ModelClass)
