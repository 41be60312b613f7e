#include "helpers/rdm_fixture_type_delegate.h"

#include "helpers/rdm_discovery_texts.h"
#include "helpers/rdm_key_mapping_model.h"

#include "widgets/theme_icons.h"
#include "widgets/tovik_style.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model_spec.h"

#include <QApplication>

RdmFixtureTypeDelegate::RdmFixtureTypeDelegate(const FixtureLibrary& library, QObject* parent)
    : AbstractTovikItemDelegate(parent), m_library(library)
{
    itemTemplate.options =
        CardStyle::ShowDecoration | CardStyle::ShowDetailedText | CardStyle::ShowArrow;
    loadIcons();
}

void RdmFixtureTypeDelegate::loadIcons()
{
    m_unknownIcon = createThemeIcon(u"checkmark", {{QIcon::Normal, QIcon::Off}});
    m_knownIcon = createThemeIcon(u"checkmark_active", {{QIcon::Normal, QIcon::Off}});
}

void RdmFixtureTypeDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const FixtureModelKey type =
        index.data(RdmKeyMappingModel::FixtureTypeRole).value<FixtureModelKey>();
    const bool known = type.isComplete();
    item.icon = known ? m_knownIcon : m_unknownIcon;
    if (known) {
        item.title = m_library.getFixtureModelData(type).name;
    } else {
        item.title = tr("Unknown");
        item.titleColour =
            TovikStyle::colourOf(QApplication::style(), QPalette::Active, TovikStyle::Negative);
    }
    item.detail = fillRdmKeyText(tr("Manufacturer 0x%1 Model 0x%2 Personality 0x%3"),
                                 index.data(RdmKeyMappingModel::RdmKeyRole).value<RdmKey>());
}
