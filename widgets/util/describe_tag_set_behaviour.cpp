#include "widgets/util/describe_tag_set_behaviour.h"

#include "widgets/util/product_constants.h"

#include <QObject>

QString describeTagSetBehaviour(TagSet::Type type)
{
    switch (type) {
    case TagSet::Type::DayNight:
        return QObject::tr("Activated by the position of the sun");
    case TagSet::Type::TwentyFourHourRhythm:
        return QObject::tr("Activated at fixed or astronomical times");
    case TagSet::Type::TypeOfDay:
        return QObject::tr("Activated on different days of the week");
    case TagSet::Type::OpeningTimes:
        return QObject::tr("Activated during specific periods of the day");
    case TagSet::Type::Emergency:
        return QObject::tr("Activated in an emergency situation");
    case TagSet::Type::Season:
        return QObject::tr("Activated in different periods of the year");
    case TagSet::Type::RotaryDial:
        return QObject::tr("Activated by turning the dial on %1")
            .arg(ProductConstants::controllerProductName);
    case TagSet::Type::Custom:
        return QObject::tr("Activated by the user");
    default:
        return QString();
    }
}
