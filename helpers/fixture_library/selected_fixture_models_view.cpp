#include "helpers/fixture_library/selected_fixture_models_view.h"

#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/selected_fixture_model_delegate.h"

#include "widgets/tovik_subtitle_label.h"

#include "fixture_library/helper/selected_fixture_model_proxy_model.h"

#include <QEvent>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

SelectedFixtureModelsView::SelectedFixtureModelsView(FixtureModelHelperModule* module,
                                                     QWidget* parent)
    : TranslatableWidget(parent), m_module(module), m_emptyLabel(new TovikSubtitleLabel(this)),
      m_emptyPage(new QWidget(this)), m_list(new QListView(this)),
      m_stack(new QStackedWidget(this)),
      m_delegate(new SelectedFixtureModelDelegate(&module->selection(), this))
{
    auto* proxy = new SelectedFixtureModelProxyModel(this);
    proxy->setSourceModel(&module->selection());
    proxy->setDynamicSortFilter(true);
    proxy->sort(0, Qt::AscendingOrder);

    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(proxy);
    m_list->setItemDelegate(m_delegate);

    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addWidget(m_emptyLabel);
    emptyLayout->addStretch(1);
    m_stack->addWidget(m_emptyPage);
    m_stack->addWidget(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(proxy, &QAbstractItemModel::rowsInserted, this,
            &SelectedFixtureModelsView::updateEmptyState);
    connect(proxy, &QAbstractItemModel::rowsRemoved, this,
            &SelectedFixtureModelsView::updateEmptyState);
    connect(proxy, &QAbstractItemModel::modelReset, this,
            &SelectedFixtureModelsView::updateEmptyState);
    updateEmptyState();
    retranslate();
}

bool SelectedFixtureModelsView::isEmptyShown() const
{
    return m_stack->currentWidget() == m_emptyPage;
}

void SelectedFixtureModelsView::updateEmptyState()
{
    m_stack->setCurrentWidget(m_list->model()->rowCount() > 0 ? static_cast<QWidget*>(m_list)
                                                              : m_emptyPage);
}

bool SelectedFixtureModelsView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->updateIcons();
        return true;
    }
    return TranslatableWidget::event(event);
}

void SelectedFixtureModelsView::retranslate()
{
    m_emptyLabel->setText(tr("There are no fixture types selected."));
}
