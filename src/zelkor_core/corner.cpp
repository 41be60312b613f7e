#include "zelkor_core/corner.h"

#include <QCoreApplication>

namespace Zelkor {

QString cornerName(Corner corner)
{
    switch (corner) {
    case TopLeft:
        return QCoreApplication::translate("Zelkor::Corner", "Top Left");
    case TopRight:
        return QCoreApplication::translate("Zelkor::Corner", "Top Right");
    case BottomLeft:
        return QCoreApplication::translate("Zelkor::Corner", "Bottom Left");
    case BottomRight:
        return QCoreApplication::translate("Zelkor::Corner", "Bottom Right");
    }
    return QString();
}

int edgesForCorner(Corner corner)
{
    switch (corner) {
    case TopLeft:
        return TopEdge | LeftEdge;
    case TopRight:
        return TopEdge | RightEdge;
    case BottomLeft:
        return BottomEdge | LeftEdge;
    case BottomRight:
        return BottomEdge | RightEdge;
    }
    return 0;
}

std::optional<Corner> cornerForEdges(int edges)
{
    switch (edges) {
    case TopEdge | LeftEdge:
    case TopEdge:
    case LeftEdge:
        return TopLeft;
    case TopEdge | RightEdge:
        return TopRight;
    case BottomEdge | LeftEdge:
        return BottomLeft;
    case BottomEdge | RightEdge:
    case BottomEdge:
    case RightEdge:
        return BottomRight;
    default:
        return std::nullopt;
    }
}

int registerCornerMetaType()
{
    static const int id = qRegisterMetaType<Corner>("Zelkor::Corner");
    return id;
}

int registerEdgeMetaType()
{
    static const int id = qRegisterMetaType<Edge>("Zelkor::Edge");
    return id;
}

Corner cornerFromVariant(const QVariant& value)
{
    if (value.userType() == registerCornerMetaType())
        return value.value<Corner>();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (ok)
        return Corner(std::uint8_t(number));
    return TopLeft;
}

} // namespace Zelkor
