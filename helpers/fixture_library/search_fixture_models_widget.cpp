#include "helpers/fixture_library/search_fixture_models_widget.h"

#include "helpers/fixture_library/fixture_model_helper_module.h"

#include "models/fixture_library_model.h"
#include "models/tovik_fixture_library_proxy_model.h"

#include "helpers/fixture_library/checkable_fixture_model_item_delegate.h"

#include "fixture_library/helper/checkable_fixture_model_proxy_model.h"

#include "zelkor_widgets/input/search_field.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

SearchFixtureModelsWidget::SearchFixtureModelsWidget(FixtureModelHelperModule* module,
                                                     QWidget* parent)
    : TranslatableWidget(parent), m_module(module),
      m_libraryProxy(new TovikFixtureLibraryProxyModel(module->libraryModel(),
                                                       module->allowedClasses(), this)),
      m_search(new SearchField(this)), m_tree(new QTreeView(this)),
      m_delegate(new CheckableFixtureModelItemDelegate(this))
{
    auto* checkable = new CheckableFixtureModelProxyModel(&module->selection(), this);
    checkable->setSourceModel(m_libraryProxy);
    m_search->installEventFilter(this);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setMouseTracking(true);
    m_tree->header()->hide();
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setModel(checkable);
    m_tree->setItemDelegate(m_delegate);
    const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    m_tree->setIconSize(QSize(side, side));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_search);
    layout->addWidget(m_tree, 1);

    connect(m_search, &QLineEdit::textChanged, this, &SearchFixtureModelsWidget::textChanged);
    retranslate();
}

QString SearchFixtureModelsWidget::text() const
{
    return m_search->text();
}

bool SearchFixtureModelsWidget::hasNoResults() const
{
    return !m_search->text().isEmpty() && m_libraryProxy->rowCount() == 0;
}

void SearchFixtureModelsWidget::retranslate()
{
    m_search->setPlaceholderText(tr("Enter manufacturer or type"));
}

void SearchFixtureModelsWidget::textChanged(const QString& text)
{
    m_libraryProxy->setFilterFixedString(text);
    if (text.isEmpty())
        m_tree->collapseAll();
    else
        m_tree->expandAll();
    emit resultsChanged();
}

bool SearchFixtureModelsWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->updateIcons();
        return true;
    }
    return TranslatableWidget::event(event);
}

void SearchFixtureModelsWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    m_search->setFocus(Qt::OtherFocusReason);
}

void SearchFixtureModelsWidget::hideEvent(QHideEvent* event)
{
    TranslatableWidget::hideEvent(event);
    m_search->clear();
}

bool SearchFixtureModelsWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return false;
}
