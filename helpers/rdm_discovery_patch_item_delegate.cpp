#include "helpers/rdm_discovery_patch_item_delegate.h"

#include "helpers/rdm_discovery_device_model.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model.h"
#include "model/fixture_model_spec.h"
#include "model/object_display_names.h"

RdmDiscoveryPatchItemDelegate::RdmDiscoveryPatchItemDelegate(const FixtureLibrary& library,
                                                             QObject* parent)
    : AbstractTovikItemDelegate(parent), m_library(library)
{
    itemTemplate.options = CardStyle::ShowDetailedText | CardStyle::SingleLineDetailedText;
    // A compact card would draw its detail only beside the title, in a third of the width that
    // cuts the start address short: the card keeps the normal height, one detail line under it.
    itemTemplate.size = CardStyle::Normal;
}

void RdmDiscoveryPatchItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const std::uint32_t fixture = index.data(RdmDiscoveryDeviceModel::FixtureRole).toUInt();
    if (fixture == Rdm::DiscoveryModel::noFixture) {
        const FixtureModel* model = m_library.findFixtureModel(
            index.data(RdmDiscoveryDeviceModel::FixtureTypeRole).value<FixtureModelKey>());
        item.title = tr("New %1").arg(model ? model->spec().name : QString());
    } else {
        item.title = fixtureDisplayName(fixture, true);
    }
    item.detail = tr("Start address: %1")
                      .arg(index.data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt() + 1);
}
