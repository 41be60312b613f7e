#include "widgets/tag_simulation_widget.h"

#include "widgets/tag_simulation_delegate.h"
#include "widgets/tags_view.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

TagSimulationWidget::TagSimulationWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_view(new TagsView)
{
    m_view->setObjectName(QStringLiteral("tagSimulationView"));
    m_view->setFrameStyle(0);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setTagSetLayout(TagsView::Beside);
    m_view->setMouseTracking(true);
    if (EngineService* service = engine.service(simulationModelMember))
        m_view->setModel(qobject_cast<QAbstractItemModel*>(service->object()));
    m_view->setTagDelegate(new TagSimulationDelegate(m_view));
    // A tag set or tag added, removed or renamed may change the width the tags need.
    if (QAbstractItemModel* model = m_view->model()) {
        const auto widthMayChange = [this] { updateGeometry(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, widthMayChange);
        connect(model, &QAbstractItemModel::rowsRemoved, this, widthMayChange);
        // Not for the active flags that every tag activation announces: they change no width.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                    if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                        updateGeometry();
                });
        connect(model, &QAbstractItemModel::modelReset, this, widthMayChange);
        connect(model, &QAbstractItemModel::layoutChanged, this, widthMayChange);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
}

QSize TagSimulationWidget::minimumSizeHint() const
{
    int widest = 0;
    if (const QAbstractItemModel* model = m_view->model()) {
        const QModelIndex root = m_view->rootIndex();
        for (int set = 0; set < model->rowCount(root); ++set) {
            const QModelIndex setIndex = model->index(set, 0, root);
            widest = std::max(widest, m_view->sizeHintForIndex(setIndex).width());
            for (int tag = 0; tag < model->rowCount(setIndex); ++tag)
                widest = std::max(widest,
                                  m_view->sizeHintForIndex(model->index(tag, 0, setIndex)).width());
        }
    }
    // With no tags to show the list asks for no room: the cards beside it take it.
    if (widest == 0)
        return QSize(0, QWidget::minimumSizeHint().height());
    // The scroll bar is counted even while hidden, so the width does not follow the height.
    const int width =
        widest + 2 * m_view->frameWidth() + m_view->verticalScrollBar()->sizeHint().width();
    return QSize(width, QWidget::minimumSizeHint().height());
}
