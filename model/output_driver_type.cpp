#include "model/output_driver_type.h"

QString outputDriverTypeName(OutputDriverType type, bool tarnelForm)
{
    switch (type) {
    case OutputDriverType::Dmx:
        return QStringLiteral("DMX");
    case OutputDriverType::Dravelink:
        return QStringLiteral("Dravelink");
    case OutputDriverType::ArtNet:
        return QStringLiteral("Art-Net");
    case OutputDriverType::Kinet:
        return QStringLiteral("KiNET");
    case OutputDriverType::Sacn:
        return tarnelForm ? QStringLiteral("sACN (Tarnel)") : QStringLiteral("sACN");
    case OutputDriverType::Dvi:
        return QStringLiteral("DVI");
    case OutputDriverType::MuvDmx:
        return QStringLiteral("MUV DMX");
    case OutputDriverType::FqwDmx:
        return QStringLiteral("FQW DMX");
    case OutputDriverType::FqwSdi:
        return QStringLiteral("FQW SDI");
    case OutputDriverType::Dali:
        return QStringLiteral("DALI");
    case OutputDriverType::OrlumeDovrel:
        return QStringLiteral("Orlume Dovrel");
    }
    return QString();
}
