#include "model/adjustment.h"

#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QString>

namespace {

const Archive::ModelFactoryRegistrar
    adjustmentRegistrar(Adjustment::staticTypeCode(),
                        &Archive::newInstance<Adjustment, Archive::ObjectBase>);

} // namespace

bool Adjustment::operator==(const Adjustment& other) const
{
    return ZrmTargetBase::operator==(other) && userId == other.userId && ownerId == other.ownerId &&
           point == other.point && factors == other.factors && flag == other.flag &&
           level == other.level;
}

void Adjustment::streamOut(OutStream& out) const
{
    Archive::writeValue(out, userId);
    out << static_cast<quint32>(ownerId) << point << size << static_cast<qint32>(rotation)
        << position;
    writeMask(out);
    for (const float factor : factors)
        out << factor;
    out << flag;
}

void Adjustment::streamIn(InStream& in)
{
    readVersionedUserId(in, 300, UserObjectId::NumberThenName, userId);
    quint32 owner = 0;
    QPointF storedPoint;
    QSize storedSize;
    qint32 storedRotation = 0;
    QPointF storedPosition;
    in >> owner >> storedPoint >> storedSize >> storedRotation >> storedPosition;
    Archive::StreamDetail::checkElement(in);
    ownerId = owner;
    point = storedPoint;
    size = storedSize;
    rotation = storedRotation;
    position = in.version <= 174 ? positionFromCentre(storedPosition, storedSize) : storedPosition;
    if (in.version >= 174) {
        readMask(in);
    } else {
        quint32 first = 0;
        quint32 second = 0;
        in >> first >> second;
        Archive::StreamDetail::checkElement(in);
        // The fix-up after loading rebuilds the mask from these two parameters.
        mask.parameter1 = std::uint8_t(first);
        mask.parameter2 = std::uint8_t(second);
        if (first != 0 || second != 0)
            if (const auto legacy = LegacyStreamedData::fromStream(in))
                legacy->adjustmentMaskRebuilds.insert(LegacyStreamedData::objectIdOf(in));
    }
    for (float& factor : factors)
        in >> factor;
    if (in.version >= 300)
        in >> flag;
    Archive::StreamDetail::checkElement(in);
}

Adjustment* Adjustment::clone() const
{
    auto* copy = new Adjustment(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
