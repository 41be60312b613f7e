#include "widgets/fixture_library_delegate.h"

#include "widgets/fixture_painter_access.h"

FixtureLibraryDelegate::FixtureLibraryDelegate(FixturePainterAccess* painter, QObject* parent)
    : AbstractTovikItemDelegate(parent), m_painter(painter)
{
    itemTemplate.size = CardStyle::Compact;
}

void FixtureLibraryDelegate::initStyleOption(QStyleOptionViewItem* option,
                                             const QModelIndex& index) const
{
    AbstractTovikItemDelegate::initStyleOption(option, index);
    keepKeyboardFocusOnly(option);
    if (!m_painter)
        return;
    const FixtureModelKey placed = m_painter->currentModelKey();
    if (placed.isValid() && placed == modelKey(index))
        option->state |= QStyle::State_Selected;
}

void FixtureLibraryDelegate::initItem(CardStyle& item, const QModelIndex&) const
{
    item.elideMode = Qt::ElideMiddle;
}

FixtureModelKey FixtureLibraryDelegate::modelKey(const QModelIndex& index)
{
    const QVariant value = index.data(modelKeyRole);
    if (value.userType() == qMetaTypeId<FixtureModelKey>())
        return value.value<FixtureModelKey>();
    bool isNumber = false;
    const uint number = value.toUInt(&isNumber);
    return isNumber ? FixtureModelKey::fromValue(number) : FixtureModelKey();
}
