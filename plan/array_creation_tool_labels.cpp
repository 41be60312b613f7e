#include "plan/array_creation_tool_labels.h"

#include "plan/array_creation_tool_model_access.h"

#include "widgets/style_engine_services.h"
#include "widgets/tovik_length_strategy.h"

#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/plan_tool_tip.h"

#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <utility>

ArrayCreationToolLabels::ArrayCreationToolLabels(TovikAppEngine& engine, PlanScene& scene,
                                                 ArrayCreationToolModelAccess* model)
    : m_engine(engine), m_scene(scene), m_model(model), m_position(std::make_unique<PlanToolTip>()),
      m_size(std::make_unique<PlanToolTip>())
{
    for (PlanToolTip* label : {m_position.get(), m_size.get()}) {
        label->setVisible(false);
        label->setZValue(4294967295.0);
    }
}

ArrayCreationToolLabels::~ArrayCreationToolLabels()
{
    for (PlanToolTip* label : {m_position.get(), m_size.get()})
        if (label->scene() == &m_scene)
            m_scene.removeItem(label);
}

QVariant ArrayCreationToolLabels::value(int key) const
{
    return m_model ? m_model->propertyModel().value(key) : QVariant();
}

void ArrayCreationToolLabels::onPropertyValueChanged(int key, const QVariant& value)
{
    const auto refreshPosition = [this] {
        m_position->setText(positionText(this->value(FixtureArray::LocalPositionKey).toPointF()));
    };
    switch (key) {
    case FixtureArray::LocalPositionKey:
        m_position->setText(positionText(value.toPointF()));
        break;
    // The first corner lies half the grid's extent away from the centre, so the counts, the
    // spacing and the fixture size move it as well as the position and the angle.
    case FixtureArray::GlobalPositionKey:
    case FixtureArray::AngleKey:
    case FixtureArray::FixtureDimensionsKey:
    case FixtureArray::FixtureWidthKey:
    case FixtureArray::FixtureHeightKey:
    case FixtureArray::SpacingKey:
    case FixtureArray::XSpacingKey:
    case FixtureArray::YSpacingKey:
        refreshPosition();
        break;
    case FixtureArray::SizeKey: {
        const QSize size = value.toSize();
        m_size->setText(sizeText(size.width(), size.height()));
        refreshPosition();
        break;
    }
    case FixtureArray::WidthKey:
        m_size->setText(sizeText(value.toInt(), this->value(FixtureArray::HeightKey).toInt()));
        refreshPosition();
        break;
    case FixtureArray::HeightKey:
        m_size->setText(sizeText(this->value(FixtureArray::WidthKey).toInt(), value.toInt()));
        refreshPosition();
        break;
    default:
        return;
    }
    // A longer text may now reach past the view's edge.
    keepInView();
}

QString ArrayCreationToolLabels::positionText(const QPointF& localPosition) const
{
    QPointF corner = localPosition;
    if (m_model)
        corner = FixtureArray::cornerFromCentre(m_model->propertyModel(), localPosition);
    const TovikLengthStrategy* strategy = engineLengthStrategy(m_engine);
    const Zelkor::LengthUnit unit = strategy ? strategy->unit() : Zelkor::LengthUnit::Millimeters;
    const int decimals = strategy ? strategy->decimals() : 0;
    const QString suffix = strategy ? strategy->unitSuffix() : QString();
    const auto text = [&](double millimetres) {
        const double shown = Zelkor::fromMillimetres(unit, millimetres).value_or(millimetres);
        return QString::number(shown, 'f', decimals) + suffix;
    };
    return text(corner.x()) + QStringLiteral(", ") + text(corner.y());
}

QString ArrayCreationToolLabels::sizeText(int columns, int rows)
{
    return QString::number(columns) + QChar(0x00D7) + QString::number(rows);
}

void ArrayCreationToolLabels::setSidesForAngle(int angle)
{
    using Side = PlanToolTip::Placement;
    if ((angle >= 0 && angle <= 45) || (angle >= 315 && angle <= 360)) {
        m_position->setPlacement(Side::AboveLeft);
        m_size->setPlacement(Side::BelowRight);
    } else if (angle >= 46 && angle <= 135) {
        m_position->setPlacement(Side::AboveRight);
        m_size->setPlacement(Side::BelowLeft);
    } else if (angle >= 136 && angle <= 225) {
        m_position->setPlacement(Side::BelowRight);
        m_size->setPlacement(Side::AboveLeft);
    } else {
        m_position->setPlacement(Side::BelowLeft);
        m_size->setPlacement(Side::AboveRight);
    }
}

void ArrayCreationToolLabels::placeAround(const QRectF& gridRect)
{
    const int angle = value(FixtureArray::AngleKey).toInt();
    setSidesForAngle(angle);
    const QPointF c = gridRect.center();
    QTransform turn;
    turn.translate(c.x(), c.y());
    turn.rotate(angle);
    turn.translate(-c.x(), -c.y());
    m_positionAnchor = turn.map(gridRect.topLeft());
    m_sizeAnchor = turn.map(gridRect.bottomRight());
    keepInView();
}

void ArrayCreationToolLabels::keepInView()
{
    m_position->setPos(m_positionAnchor);
    m_size->setPos(m_sizeAnchor);
    m_positionMovedIn = m_sizeMovedIn = false;
    QGraphicsView* shown = shownView();
    if (!shown)
        return;
    // The labels keep their size at every zoom, so the room is measured in the viewport.
    const QTransform toViewport = shown->viewportTransform();
    m_placedFor = toViewport;
    const QRectF room(shown->viewport()->rect());
    for (auto [label, movedIn] : {std::pair{m_position.get(), &m_positionMovedIn},
                                  std::pair{m_size.get(), &m_sizeMovedIn}}) {
        const QRectF box = label->deviceTransform(toViewport).mapRect(label->rect());
        QPointF shift;
        if (box.right() > room.right())
            shift.rx() = room.right() - box.right();
        if (box.left() + shift.x() < room.left())
            shift.rx() = room.left() - box.left();
        if (box.bottom() > room.bottom())
            shift.ry() = room.bottom() - box.bottom();
        if (box.top() + shift.y() < room.top())
            shift.ry() = room.top() - box.top();
        *movedIn = !shift.isNull();
        if (*movedIn)
            label->setPos(toViewport.inverted().map(toViewport.map(label->pos()) + shift));
    }
}

QGraphicsView* ArrayCreationToolLabels::shownView() const
{
    for (QGraphicsView* view : m_scene.views())
        if (view->isVisible())
            return view;
    return nullptr;
}

void ArrayCreationToolLabels::followView()
{
    if (!isVisible())
        return;
    if (QGraphicsView* shown = shownView(); shown && shown->viewportTransform() != m_placedFor)
        keepInView();
}

void ArrayCreationToolLabels::paintMovedIn(QPainter& painter) const
{
    for (auto [label, movedIn] :
         {std::pair{m_position.get(), m_positionMovedIn}, std::pair{m_size.get(), m_sizeMovedIn}}) {
        if (!movedIn || !label->isVisible())
            continue;
        painter.save();
        painter.setWorldTransform(label->deviceTransform(painter.worldTransform()));
        const QStyleOptionGraphicsItem option;
        label->paint(&painter, &option, nullptr);
        painter.translate(label->textItem()->pos());
        label->textItem()->paint(&painter, &option, nullptr);
        painter.restore();
    }
}

// The labels are in the scene only while shown, so that they never count towards the scene's
// extent or its items outside the tool.
void ArrayCreationToolLabels::setVisible(bool visible)
{
    for (PlanToolTip* label : {m_position.get(), m_size.get()}) {
        label->setVisible(visible);
        if (visible && label->scene() != &m_scene)
            m_scene.addItem(label);
        else if (!visible && label->scene() == &m_scene)
            m_scene.removeItem(label);
    }
}

bool ArrayCreationToolLabels::isVisible() const
{
    return m_position->isVisible();
}

QRectF ArrayCreationToolLabels::sceneBoundingRect() const
{
    return m_position->sceneBoundingRect().united(m_size->sceneBoundingRect());
}
