#include "plan/fixture_template_preview_scene.h"

#include "fixture_library/fixture_template_builder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

using Builder = FixtureTemplateBuilder;

FixtureTemplatePreviewScene::FixtureTemplatePreviewScene(FixtureTemplateBuilder* model)
    : PlanScene(nullptr), m_model(model)
{
    connect(m_model, &Builder::valueChanged, this,
            &FixtureTemplatePreviewScene::propertyValueChanged);
}

std::unique_ptr<QGraphicsScene> FixtureTemplatePreviewScene::create(FixtureTemplateBuilder& model)
{
    return std::make_unique<FixtureTemplatePreviewScene>(&model);
}

std::uint32_t FixtureTemplatePreviewScene::property(int id) const
{
    return m_model->value(id).toUInt();
}

void FixtureTemplatePreviewScene::propertyValueChanged(int id, const QVariant&)
{
    switch (id) {
    case Builder::Columns:
    case Builder::Rows:
    case Builder::LineLength:
    case Builder::ElementWidth:
    case Builder::ElementHeight:
    case Builder::GapHorizontal:
    case Builder::GapVertical:
        updateSize();
        invalidate(QRectF(), QGraphicsScene::AllLayers);
        break;
    case Builder::StartCorner:
    case Builder::Direction:
    case Builder::StartOffset:
    case Builder::ElementCount:
    case Builder::Spacing:
    case Builder::PatchMode:
    case Builder::ElementsPerPoint:
    case Builder::PointCount:
        invalidate(QRectF(), QGraphicsScene::AllLayers);
        break;
    default:
        break;
    }
}

// Unsigned 32-bit arithmetic, as the sizes are stored.
void FixtureTemplatePreviewScene::updateSize()
{
    const std::uint32_t columns = property(Builder::Columns);
    const std::uint32_t rows = property(Builder::Rows);
    m_width = double(property(Builder::ElementWidth) * columns +
                     property(Builder::GapHorizontal) * (columns - 1));
    m_height = double(property(Builder::ElementHeight) * rows +
                      property(Builder::GapVertical) * (rows - 1));
    setSceneRect(0, 0, m_width, m_height);
}

FixtureTemplatePreviewScene::Layout FixtureTemplatePreviewScene::layout() const
{
    Layout result;
    const std::uint32_t columns = property(Builder::Columns);
    const std::uint32_t rows = property(Builder::Rows);
    if (std::uint64_t(columns) * rows == 0)
        return result;
    const double width = property(Builder::ElementWidth);
    const double height = property(Builder::ElementHeight);
    const double stepX = width + property(Builder::GapHorizontal);
    const double stepY = height + property(Builder::GapVertical);
    CellGridLayout::Iterator cells(m_model->parameters().array);
    QPointF previousCentre;
    for (std::uint32_t ordinal = 0; cells.next(); ++ordinal) {
        const QRectF rect(cells.column() * stepX, cells.row() * stepY, width, height);
        (m_model->isPointStart(ordinal) ? result.pointStarts : result.plain).append(rect);
        if (ordinal > 0)
            result.path.append(QLineF(previousCentre, rect.center()));
        previousCentre = rect.center();
    }
    return result;
}

void FixtureTemplatePreviewScene::drawBackground(QPainter* painter, const QRectF& exposed)
{
    const QPalette palette = QGuiApplication::palette();
    painter->fillRect(exposed, palette.color(QPalette::AlternateBase));
    if (std::uint64_t(property(Builder::Columns)) * property(Builder::Rows) == 0)
        return;
    const Layout elements = layout();
    painter->save();
    QPen frame(palette.color(QPalette::Mid));
    frame.setCosmetic(true);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(0.5, 0.5, m_width, m_height));

    QPen outline(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    outline.setCosmetic(true);
    painter->setPen(outline);
    const bool round = m_model->value(Builder::SourceShape).toInt() == 1;
    const auto drawAll = [&](const QVector<QRectF>& rects, const QColor& fill) {
        painter->setBrush(fill);
        for (const QRectF& rect : rects)
            round ? painter->drawEllipse(rect) : painter->drawRect(rect);
    };
    drawAll(elements.plain, Qt::white);
    drawAll(elements.pointStarts, QColor(255, 200, 200));

    QPen link(palette.color(QPalette::Link), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    link.setCosmetic(true);
    painter->setPen(link);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLines(elements.path);
    painter->restore();
}
