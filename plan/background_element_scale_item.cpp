#include "background_element_scale_item.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

namespace {

BackgroundElementScaleItem::Handle* createScaleHandle(QGraphicsItem* parent)
{
    auto* handle = new BackgroundElementScaleItem::Handle(-5, -5, 11, 11, parent);
    handle->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    handle->setBrush(Qt::NoBrush);
    handle->setPen(QPen(Qt::black, scaledPixels(2.0), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    return handle;
}

} // namespace

BackgroundElementScaleItem::BackgroundElementScaleItem(QGraphicsItem* parent)
    : QGraphicsItem(parent), m_startHandle(createScaleHandle(this)),
      m_endHandle(createScaleHandle(this))
{
}

void BackgroundElementScaleItem::setLine(const QLineF& line)
{
    if (line == m_line)
        return;
    prepareGeometryChange();
    m_line = line;
    update();
    m_startHandle->setPos(line.p1());
    m_endHandle->setPos(line.p2());
}

QRectF BackgroundElementScaleItem::boundingRect() const
{
    return QRectF(m_line.p1(), m_line.p2()).normalized();
}

void BackgroundElementScaleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double detail =
        QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (detail <= 0)
        return;
    QLineF line = m_line;
    const double length = line.length();
    if (length <= 0)
        return;
    // The line stops short of the handles' rings.
    const double cut = scaledPixels(6.0) / detail / length;
    if (cut >= 0.5)
        return;
    line = QLineF(m_line.pointAt(cut), m_line.pointAt(1.0 - cut));
    const double width = scaledPixels(2.0) / detail;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(line);
    QPen dash(Qt::black, width, Qt::CustomDashLine, Qt::FlatCap, Qt::BevelJoin);
    dash.setDashPattern({2, 2});
    painter->setPen(dash);
    painter->drawLine(line);
    painter->restore();
}
