#include "plan/array_creation_tool_painter.h"

#include "plan/array_creation_tool_model_access.h"
#include "plan/array_preview.h"
#include "plan/array_rotation_handle.h"

#include "widgets/tovik_style.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "zelkor_widgets/abstract_property_model.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

ArrayCreationToolPainter::ArrayCreationToolPainter(ArrayPreview& preview,
                                                   ArrayRotationHandle& rotationHandle,
                                                   TovikAppEngine& engine, QObject* parent)
    : QObject(parent), m_model(ArrayCreationToolModelAccess::of(engine)), m_preview(preview),
      m_rotationHandle(rotationHandle)
{
    if (!m_model)
        return;
    AbstractPropertyModel& model = m_model->propertyModel();
    connect(&model, &AbstractPropertyModel::valueChanged, this,
            [this](int key, const QVariant& value) {
                if (key == FixtureArray::SpaceKey)
                    updateSpaceColour(value);
            });
    connect(&model, SIGNAL(multipleValuesChanged(PropertyChangeMap)), this,
            SLOT(onValuesChanged(PropertyChangeMap)));
    updateSpaceColour(model.value(FixtureArray::SpaceKey));
}

void ArrayCreationToolPainter::onValuesChanged(const PropertyChangeMap& values)
{
    const auto space = values.find(FixtureArray::SpaceKey);
    if (space != values.end())
        updateSpaceColour(space->second);
}

void ArrayCreationToolPainter::updateSpaceColour(const QVariant& spaceId)
{
    bool valid = false;
    const int id = spaceId.toInt(&valid);
    const auto space = valid && id >= 0
                           ? Archive::ConstObjectPtr<Space>::find(Archive::ObjectId(id))
                           : Archive::ConstObjectPtr<Space>();
    m_spaceColour = space ? space->getColour() : 0;
}

void ArrayCreationToolPainter::paint(QPainter& painter, const QPalette& palette) const
{
    paintFixtures(painter, palette);
    paintOutline(painter, palette);
    m_rotationHandle.paint(painter, palette);
    m_preview.resizeCursor.paint(painter);
}

void ArrayCreationToolPainter::paintFixtures(QPainter& painter, const QPalette& palette) const
{
    const auto* style = qobject_cast<const TovikStyle*>(QApplication::style());
    if (!style || !m_model)
        return;
    const AbstractPropertyModel& model = m_model->propertyModel();
    const QColor alert = style->colour(TovikStyle::Negative);
    const QColor overLimit = palette.color(QPalette::Text);
    QColor normal = palette.color(QPalette::AlternateBase);
    normal.setAlpha(128);
    QPen pen(m_spaceColour ? QColor(QRgb(m_spaceColour)) : palette.color(QPalette::WindowText), 0,
             Qt::SolidLine);

    const QPointF global = model.value(FixtureArray::GlobalPositionKey).toPointF();
    const QPointF local = model.value(FixtureArray::LocalPositionKey).toPointF();
    const int shape = model.value(FixtureArray::FixtureShapeKey).toInt();
    const QSizeF footprint = model.value(FixtureArray::FixtureSizeKey).toSizeF();
    const QRectF cell(-footprint.width() / 2, -footprint.height() / 2, footprint.width(),
                      footprint.height());
    const double reach = std::max(footprint.width(), footprint.height());
    // A very large array draws only what the exposed area shows.
    const bool clipped = painter.hasClipping();
    const QRectF clip = clipped ? painter.clipBoundingRect() : QRectF();
    const FixtureArray::ErrorStatus& status = m_model->errorStatus();

    painter.save();
    painter.setPen(pen);
    painter.setBrush(normal);
    bool limitReached = false;
    const auto& placements = m_model->placements();
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const FixtureArrayPlacement& placement = placements[i];
        const QPointF position = placement.offset + global;
        bool alerted = false;
        if (!limitReached) {
            if (i >= status.limit()) {
                painter.setBrush(overLimit);
                limitReached = true;
            } else if (!status.contains(placement.offset + local)) {
                painter.setBrush(alert);
                alerted = true;
            }
        }
        // A placement outside the exposed area is not drawn, but the brush still returns to
        // normal after it, so its alert colour never reaches the next placement.
        const bool exposed = !clipped || clip.intersects(QRectF(position - QPointF(reach, reach),
                                                                QSizeF(2 * reach, 2 * reach)));
        if (!exposed) {
        } else if (shape == ElementShapeCircular) {
            painter.drawEllipse(cell.translated(position));
        } else if (shape == ElementShapeSquare) {
            QTransform place;
            place.translate(position.x(), position.y());
            place.rotate(placement.angle);
            painter.drawPolygon(place.map(QPolygonF(cell)));
        }
        if (!limitReached && (i == 0 || alerted))
            painter.setBrush(normal);
    }
    painter.restore();
    paintOrderPath(painter, palette, global);
}

void ArrayCreationToolPainter::paintOrderPath(QPainter& painter, const QPalette& palette,
                                              const QPointF& globalPosition) const
{
    if (!m_model || m_model->placements().empty())
        return;
    const AbstractPropertyModel& model = m_model->propertyModel();
    const auto& placements = m_model->placements();
    const QSize footprint = model.value(FixtureArray::FixtureSizeKey).toSizeF().toSize();
    const int a = qRound(footprint.width() / 5.0);
    const int b = qRound(footprint.height() / 5.0);
    const QRectF marker(qRound(-a / 2.0), qRound(-b / 2.0), a, b);
    const QPointF first = placements.front().offset + globalPosition;
    QTransform place;
    place.translate(first.x(), first.y());
    place.rotate(model.value(FixtureArray::AngleKey).toDouble());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Text));
    painter.drawPolygon(place.map(QPolygonF(marker)));

    QPainterPath path(first);
    for (std::size_t i = 1; i < placements.size(); ++i)
        path.lineTo(placements[i].offset + globalPosition);
    painter.setBrush(Qt::NoBrush);
    if (m_spaceColour) {
        QPen solid(QColor(QRgb(m_spaceColour)), 2, Qt::SolidLine);
        solid.setCosmetic(true);
        painter.strokePath(path, solid);
    }
    QPen dotted(palette.color(QPalette::Text), 2, Qt::DotLine);
    dotted.setCosmetic(true);
    painter.strokePath(path, dotted);
    painter.restore();
}

void ArrayCreationToolPainter::paintOutline(QPainter& painter, const QPalette& palette) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPen solid(palette.color(QPalette::Base), 2, Qt::SolidLine);
    solid.setCosmetic(true);
    painter.strokePath(m_preview.outline, solid);
    QPen dashed(palette.color(QPalette::Button), 2, Qt::DashLine);
    dashed.setCosmetic(true);
    painter.strokePath(m_preview.outline, dashed);
    painter.restore();
}
