#include "helpers/fixture_library/fixture_library_errors_page.h"

#include "helpers/fixture_library/fixture_library_error_item_delegate.h"

#include "models/fixture_library_errors_model.h"

#include <QListView>

FixtureLibraryErrorsPage::FixtureLibraryErrorsPage(QWidget* helper,
                                                   FixtureLibraryErrorsModel* model)
    : HelperListPage(helper), m_model(model), m_delegate(new FixtureLibraryErrorItemDelegate(this))
{
    dataRole = FixtureLibraryErrorsModel::LocationRole;
    setItemDelegate(m_delegate);
    setModel(model);
    view()->setMouseTracking(true);
}

void FixtureLibraryErrorsPage::retranslate()
{
    setTitle(tr("Fixture library errors"));
    setDescription(tr("There are %n error(s) in the fixture library.", nullptr,
                      m_model ? m_model->rowCount() : 0));
}

void FixtureLibraryErrorsPage::updateStyle()
{
    m_delegate->updateIcons();
}
