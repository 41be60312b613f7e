#include "model/programming/cuelist.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include "zelkor_core/assertions.h"

namespace {

const Archive::ModelFactoryRegistrar
    cuelistRegistrar(Cuelist::staticTypeCode(),
                     &Archive::newInstance<Cuelist, Archive::ObjectBase>);

} // namespace

std::uint32_t Cuelist::insertCue(std::int32_t index)
{
    if (index < 0 || std::size_t(index) > m_cues.size())
        index = std::int32_t(m_cues.size());
    m_cues.insert(m_cues.begin() + index, Cue());
    return std::uint32_t(index);
}

void Cuelist::removeCue(std::uint32_t cueIdx)
{
    if (!(cueIdx < m_cues.size()))
        reportAssertionFailure("Assert: 'cueIdx < cues.size()' is FALSE", __LINE__,
                               "programming/cuelist");
    m_cues.erase(m_cues.begin() + cueIdx);
}

Cuelist::iterator Cuelist::lowerBound(Cues& cues, std::int32_t number)
{
    auto it = cues.begin();
    while (it != cues.end() && it->number < number)
        ++it;
    return it;
}

Cuelist::iterator Cuelist::lowerBound(std::int32_t number)
{
    return lowerBound(m_cues, number);
}

Cuelist::iterator Cuelist::insertCueBefore(iterator position, std::int32_t number)
{
    return m_cues.insert(position, Cue(number));
}

void Cuelist::eraseCue(iterator position)
{
    m_cues.erase(position);
}

std::int32_t Cuelist::indexAtOrBefore(std::int32_t number) const
{
    std::int32_t count = 0;
    while (std::size_t(count) < m_cues.size() && m_cues[std::size_t(count)].number <= number)
        ++count;
    return count - 1;
}

void Cuelist::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_cues);
}

// The count reserves nothing ahead: a short stream fails at its first missing cue.
void Cuelist::streamIn(InStream& in)
{
    m_cues.clear();
    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        m_cues.emplace_back();
        Archive::readValue(in, m_cues.back());
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Vector);
}

Cuelist* Cuelist::clone() const
{
    return new Cuelist(*this);
}
