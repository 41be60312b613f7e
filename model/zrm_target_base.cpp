#include "model/zrm_target_base.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"

#include <QVariant>

namespace {

// Puts a value into a stream context slot for its own lifetime and restores the previous one.
class ZrmContextValueScope
{
public:
    ZrmContextValueScope(InStream& in, int slot, const QVariant& value)
        : m_in(in), m_slot(slot), m_saved(in.storedValue(slot))
    {
        m_in.storeValue(m_slot, value);
    }
    ~ZrmContextValueScope() { m_in.storeValue(m_slot, m_saved); }
    ZrmContextValueScope(const ZrmContextValueScope&) = delete;
    ZrmContextValueScope& operator=(const ZrmContextValueScope&) = delete;

private:
    InStream& m_in;
    int m_slot;
    QVariant m_saved;
};

} // namespace

QPointF ZrmTargetBase::positionFromCentre(const QPointF& stored, const QSize& size)
{
    return QPointF(stored.x() + 0.5 - 0.5 * size.width(), stored.y() + 0.5 - 0.5 * size.height());
}

void ZrmTargetBase::writeMask(OutStream& out) const
{
    out.writeOpeningTag(OutputMask::staticTypeCode(), true);
    mask.write(out, size);
    out.writeClosingTag(OutputMask::staticTypeCode());
}

void ZrmTargetBase::readMask(InStream& in)
{
    const ZrmContextValueScope scope(in, OutputMask::regionSizeSlot, QVariant(size));
    in.readOpeningTag(OutputMask::staticTypeCode());
    mask.read(in);
    in.readClosingTag(OutputMask::staticTypeCode());
}
