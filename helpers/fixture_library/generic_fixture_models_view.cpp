#include "helpers/fixture_library/generic_fixture_models_view.h"

#include "helpers/fixture_library/fixture_model_helper_module.h"

#include "models/fixture_library_model.h"
#include "models/tovik_fixture_library_proxy_model.h"

#include "helpers/fixture_library/checkable_fixture_model_item_delegate.h"

#include "fixture_library/helper/checkable_fixture_model_proxy_model.h"

#include <QEvent>
#include <QListView>
#include <QVBoxLayout>

GenericFixtureModelsView::GenericFixtureModelsView(FixtureModelHelperModule* module,
                                                   QWidget* parent)
    : QWidget(parent), m_module(module),
      m_libraryProxy(new TovikFixtureLibraryProxyModel(module->libraryModel(),
                                                       module->allowedClasses(), this)),
      m_checkable(new CheckableFixtureModelProxyModel(&module->selection(), this)),
      m_list(new QListView(this)), m_delegate(new CheckableFixtureModelItemDelegate(this))
{
    m_checkable->setSourceModel(m_libraryProxy);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_checkable);
    m_list->setItemDelegate(m_delegate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    if (FixtureLibraryModel* library = module->libraryModel())
        connect(library, &QAbstractItemModel::modelReset, this,
                &GenericFixtureModelsView::updateRootIndex);
    updateRootIndex();
}

void GenericFixtureModelsView::updateRootIndex()
{
    FixtureLibraryModel* library = m_module->libraryModel();
    const QModelIndex generic = library ? library->indexForManufacturer(0) : QModelIndex();
    m_list->setRootIndex(m_checkable->mapFromSource(m_libraryProxy->mapFromSource(generic)));
}

bool GenericFixtureModelsView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->updateIcons();
        return true;
    }
    return QWidget::event(event);
}
