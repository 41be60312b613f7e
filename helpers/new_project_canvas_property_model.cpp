#include "new_project_canvas_property_model.h"

#include "new_project_background_element_model.h"
#include "widgets/tovik_length_strategy.h"

NewProjectCanvasPropertyModel::NewProjectCanvasPropertyModel(QObject* parent)
    : CanvasPropertyModel(parent), m_strategy(std::make_shared<TovikLengthStrategy>())
{
    m_strategy->setUnit(units());
}

NewProjectCanvasPropertyModel::~NewProjectCanvasPropertyModel() = default;

std::shared_ptr<Zelkor::LengthStrategy> NewProjectCanvasPropertyModel::lengthStrategy() const
{
    return m_strategy;
}

void NewProjectCanvasPropertyModel::fitToBackground()
{
    if (!m_backgroundModel)
        return;
    const QRectF r = m_backgroundModel->bounds();
    const int left = qRound(r.x());
    const int top = qRound(r.y());
    const int right = qRound(r.x() + r.width());
    const int bottom = qRound(r.y() + r.height());
    if (left == right && top == bottom)
        return;
    m_backgroundModel->offsetAllElements(QPointF(-left, -top));
    setSize(QSize(right - left, bottom - top));
}
