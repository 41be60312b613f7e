#include "touch/base/orientation_name.h"

#include <QCoreApplication>

namespace Touch {

QString orientationName(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Landscape:
        return QCoreApplication::translate("Touch", "Landscape");
    case Orientation::Portrait:
        return QCoreApplication::translate("Touch", "Portrait");
    case Orientation::Unspecified:
        return QCoreApplication::translate("Touch", "Unspecified");
    }
    return QString();
}

} // namespace Touch
