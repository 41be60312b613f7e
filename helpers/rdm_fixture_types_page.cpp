#include "helpers/rdm_fixture_types_page.h"

#include "helpers/rdm_fixture_type_delegate.h"
#include "helpers/rdm_key_mapping_model.h"

#include <QListView>

RdmFixtureTypesPage::RdmFixtureTypesPage(QWidget* helper, RdmKeyMappingModel& mapping,
                                         const FixtureLibrary& library)
    : HelperListPage(helper), m_mapping(mapping),
      m_delegate(new RdmFixtureTypeDelegate(library, this))
{
    setModel(&m_mapping);
    setItemDelegate(m_delegate);
    connect(&m_mapping, &RdmKeyMappingModel::unknownTypeCountChanged, this,
            &RdmFixtureTypesPage::updateDescription);
}

RdmFixtureTypesPage::~RdmFixtureTypesPage() = default;

void RdmFixtureTypesPage::retranslate()
{
    setTitle(tr("Identify the fixture types"));
    updateDescription();
}

void RdmFixtureTypesPage::updateStyle()
{
    m_delegate->loadIcons();
    view()->viewport()->update();
}

void RdmFixtureTypesPage::updateDescription()
{
    setDescription(m_mapping.hasUnknownTypes()
                       ? tr("Some of the discovered devices are not in the library.")
                       : tr("All of the discovered devices have been matched to the library."));
}
