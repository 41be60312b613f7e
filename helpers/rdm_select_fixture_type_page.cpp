#include "helpers/rdm_select_fixture_type_page.h"

#include "helpers/rdm_select_fixture_type_item_delegate.h"

#include <QAbstractItemModel>

namespace {

constexpr int selectTypeKeyRole = 258;

} // namespace

RdmSelectFixtureTypePage::RdmSelectFixtureTypePage(QWidget* helper, QAbstractItemModel& library)
    : HelperTreePage(helper), m_library(library)
{
    dataRole = selectTypeKeyRole;
    setModel(&m_library);
    setItemDelegate(new RdmSelectFixtureTypeItemDelegate(this));
}

RdmSelectFixtureTypePage::~RdmSelectFixtureTypePage() = default;

void RdmSelectFixtureTypePage::retranslate()
{
    setTitle(tr("Select a type"));
    updateDescription();
}

void RdmSelectFixtureTypePage::enter()
{
    updateDescription();
    expandAll();
}

void RdmSelectFixtureTypePage::updateDescription()
{
    if (m_library.rowCount() > 0)
        setDescription(tr("Choose the type that best fits the device."));
    else if (m_footprint != 0)
        setDescription(
            tr("The library contains no fixtures with a footprint of %1.").arg(m_footprint));
    else
        setDescription(QString());
}
