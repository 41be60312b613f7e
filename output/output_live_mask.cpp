#include "output/output_live_mask.h"

#include "appengine/usage_tracker.h"

#include <QCoreApplication>
#include <QThread>

OutputLiveMask& OutputLiveMask::instance()
{
    static OutputLiveMask mask;
    return mask;
}

OutputLiveMask::OutputLiveMask()
{
    m_fullUniverse.set();
    m_fullDali.set();
    m_fullSdi.set();
    // Its signals belong to the main thread, whichever thread asked first.
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

OutputLiveMask::MaskSize OutputLiveMask::maskSizeOf(std::uint32_t universeId) const
{
    if (universeId >= universeSetSize)
        return UniverseSize;
    if (m_daliUniverses.test(universeId))
        return DaliSize;
    return m_sdiUniverses.test(universeId) ? SdiSize : UniverseSize;
}

const OutputLiveMask::Mask& OutputLiveMask::fullMask(MaskSize size) const
{
    return size == DaliSize ? m_fullDali : size == SdiSize ? m_fullSdi : m_fullUniverse;
}

const OutputLiveMask::Mask& OutputLiveMask::emptyMask(MaskSize size) const
{
    return size == DaliSize ? m_emptyDali : size == SdiSize ? m_emptySdi : m_emptyUniverse;
}

const OutputLiveMask::Mask& OutputLiveMask::channelMask(std::uint32_t universeId) const
{
    const MaskSize size = maskSizeOf(universeId);
    if (m_maskType == Unrestricted)
        return fullMask(size);
    const auto found = m_universeMasks.find(universeId);
    return found != m_universeMasks.end() ? found->second : emptyMask(size);
}

const OutputLiveMask::Mask& OutputLiveMask::daliMask(std::uint32_t interfaceId) const
{
    return channelMask(UsageTracker::getDaliInterfaceUniverse(interfaceId));
}
