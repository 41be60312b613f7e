#include "widgets/fixture_library_widget.h"

#include "widgets/fixture_library_delegate.h"
#include "widgets/fixture_library_proxy_model.h"
#include "widgets/fixture_library_view.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QAbstractItemModel* fixtureModelList(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(FixtureLibraryWidget::fixtureModelsMember);
    return service ? qobject_cast<QAbstractItemModel*>(service->object()) : nullptr;
}

} // namespace

FixtureLibraryWidget::FixtureLibraryWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine)
{
    m_source = fixtureModelList(engine);
    if (!m_source)
        m_source = new QStandardItemModel(this);

    m_view = new FixtureLibraryView(engine, this);
    m_emptyPage = new QWidget(this);
    m_emptyLabel = new QLabel(m_emptyPage);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setEnabled(false);
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->addWidget(m_emptyLabel);
    emptyLayout->addStretch();

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_emptyPage);
    m_pages->addWidget(m_view);

    m_proxy = new FixtureLibraryProxyModel(this);
    m_proxy->setSourceModel(m_source);
    m_proxy->setDynamicSortFilter(true);
    m_proxy->sort(0, Qt::AscendingOrder);

    m_delegate = new FixtureLibraryDelegate(m_view->painter(), this);
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(m_proxy);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_source, &QAbstractItemModel::rowsInserted, this, &FixtureLibraryWidget::updatePage);
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, &FixtureLibraryWidget::updatePage);
    connect(m_source, &QAbstractItemModel::modelReset, this, &FixtureLibraryWidget::updatePage);
    // A list that already holds models is shown at once, not only after its next change.
    updatePage();
}

FixtureLibraryWidget::~FixtureLibraryWidget() = default;

void FixtureLibraryWidget::scrollToTop()
{
    m_view->scrollToTop();
}

void FixtureLibraryWidget::retranslate()
{
    m_emptyLabel->setText(tr("The fixture library is empty."));
}

void FixtureLibraryWidget::updatePage()
{
    m_pages->setCurrentWidget(m_source->rowCount() > 0 ? static_cast<QWidget*>(m_view)
                                                       : m_emptyPage);
}
