// The output protocol of a universe: a 16-bit code with one bit per protocol. The same codes name
// the output drivers and the kind field of live-output frames.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

enum class OutputDriverType : std::uint16_t {
    Dmx = 1, // a local DMX port of the controller
    Dravelink = 2,
    ArtNet = 4,
    Kinet = 8, // a port of a KiNET power supply
    Sacn = 16,
    Dvi = 32,
    MuvDmx = 64,        // the DMX port of a remote device
    FqwDmx = 128,       // a DMX port of an FQW node
    FqwSdi = 256,       // an SDI port of an FQW node
    Dali = 512,         // a DALI interface
    OrlumeDovrel = 1024 // an Orlume Dovrel wall station
};

// The protocol's display name ("DMX", "Art-Net", ...); sACN reads "sACN (Tarnel)" in the Tarnel
// form. Codes outside the table give an empty text.
QString outputDriverTypeName(OutputDriverType type, bool tarnelForm = false);

Q_DECLARE_METATYPE(OutputDriverType)
