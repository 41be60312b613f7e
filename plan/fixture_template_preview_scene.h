// The preview of a fixture template being edited: its grid of elements in flow order, the
// patch point starts in light red and the flow path joining the element centres. It follows
// the builder's `valueChanged` signal.
#pragma once

#include "zelkor_widgets/plan_scene.h"

#include <QLineF>
#include <QRectF>
#include <QVector>

#include <cstdint>
#include <memory>

class FixtureTemplateBuilder;

class FixtureTemplatePreviewScene : public PlanScene
{
    Q_OBJECT

public:
    explicit FixtureTemplatePreviewScene(FixtureTemplateBuilder* model);

    // The factory the application installs for new builders.
    static std::unique_ptr<QGraphicsScene> create(FixtureTemplateBuilder& model);

    struct Layout
    {
        QVector<QRectF> plain;
        QVector<QRectF> pointStarts;
        QVector<QLineF> path;
    };
    // The element rectangles and the flow path, as the background draws them.
    Layout layout() const;

public slots:
    void propertyValueChanged(int id, const QVariant& value);

protected:
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private:
    std::uint32_t property(int id) const;
    void updateSize();

    FixtureTemplateBuilder* m_model;
    double m_width = 0;
    double m_height = 0;
};
