#include "model/opening_times_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar
    openingTimesTagSetRegistrar(OpeningTimesTagSet::staticTypeCode(),
                                &Archive::newInstance<OpeningTimesTagSet, Archive::ObjectBase>);

} // namespace

OpeningTimesTagSet::OpeningTimesTagSet()
{
    setFadeTime(std::chrono::minutes(5));
}

OpenPeriod& OpeningTimesTagSet::addOpenPeriod(std::uint8_t startDay, const QTime& start,
                                              std::uint8_t endDay, const QTime& end)
{
    m_openPeriods.emplace_back(startDay, start, endDay, end);
    return m_openPeriods.back();
}

void OpeningTimesTagSet::removeOpenPeriod(std::uint32_t id)
{
    if (const OpenPeriod* period = findEntry(id))
        m_openPeriods.erase(m_openPeriods.begin() + (period - m_openPeriods.data()));
}

OpenPeriod* OpeningTimesTagSet::findEntry(std::uint32_t id)
{
    const auto it = std::find_if(m_openPeriods.begin(), m_openPeriods.end(),
                                 [id](const OpenPeriod& period) { return period.id == id; });
    return it != m_openPeriods.end() ? &*it : nullptr;
}

const OpenPeriod* OpeningTimesTagSet::findEntry(std::uint32_t id) const
{
    return const_cast<OpeningTimesTagSet*>(this)->findEntry(id);
}

void OpeningTimesTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    std::vector<OpenPeriod> periods;
    Archive::readValue(in, periods);
    m_openPeriods = std::move(periods);
}

void OpeningTimesTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    Archive::writeValue(out, m_openPeriods);
}

OpeningTimesTagSet* OpeningTimesTagSet::clone() const
{
    auto* copy = new OpeningTimesTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
