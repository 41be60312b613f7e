#include "patch/tovik_universe_patch_model.h"

#include "plan/fixture_painter.h"

#include "model/output_driver_type.h"

TovikUniversePatchModel::TovikUniversePatchModel(FixturePainter* painter, QObject* parent)
    : QIdentityProxyModel(parent), m_painter(painter)
{
    if (m_painter)
        connect(m_painter, &FixturePainterAccess::policyChanged, this,
                &TovikUniversePatchModel::refresh);
}

void TovikUniversePatchModel::refresh()
{
    std::uint16_t mask = 0xFFFF;
    if (m_painter && m_painter->policy()) {
        mask = 0;
        for (int bit = 0; bit < 16; ++bit)
            if (m_painter->canPatchTo(std::uint16_t(1u << bit)))
                mask |= std::uint16_t(1u << bit);
    }
    m_enabledDriverTypes = mask;
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {});
}

Qt::ItemFlags TovikUniversePatchModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    const QVariant value = index.data(Qt::UserRole + 5);
    const std::uint16_t type =
        value.canConvert<OutputDriverType>() ? std::uint16_t(value.value<OutputDriverType>()) : 0;
    if ((type & m_enabledDriverTypes) == 0)
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}
