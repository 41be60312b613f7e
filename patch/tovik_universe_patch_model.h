// The universes of the patch universe list, greyed out (not enabled, still selectable) where
// the fixture painter's active policy cannot patch to their output driver type; every universe
// is enabled while no policy is active. Its user sets the source.
#pragma once

#include <QIdentityProxyModel>

#include <cstdint>

class FixturePainter;

class TovikUniversePatchModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    // The painter is not owned; it may be null (all enabled).
    explicit TovikUniversePatchModel(FixturePainter* painter, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    std::uint16_t enabledDriverTypes() const { return m_enabledDriverTypes; }

private:
    void refresh();

    FixturePainter* m_painter = nullptr;
    std::uint16_t m_enabledDriverTypes = 0xFFFF;
};
