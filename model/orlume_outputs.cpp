#include "model/orlume_outputs.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    orlumeOutputsRegistrar(OrlumeOutputs::staticTypeCode(),
                           &Archive::newInstance<OrlumeOutputs, Archive::ObjectBase>);

bool isBeforeOutput(const OrlumeOutputs::Assignment& entry, std::uint8_t output)
{
    return entry.output < output;
}

bool isOutputBefore(std::uint8_t output, const OrlumeOutputs::Assignment& entry)
{
    return output < entry.output;
}

} // namespace

OrlumeOutputs::Assignments::const_iterator
OrlumeOutputs::findTarget(const OrlumeOutputTarget& target) const
{
    return std::find_if(m_assignments.begin(), m_assignments.end(),
                        [&target](const Assignment& entry) { return entry.target == target; });
}

void OrlumeOutputs::assign(std::uint8_t output, const OrlumeOutputTarget& target)
{
    if (!target.isTarget())
        return;
    removeTarget(target);
    const Assignment entry{output, target};
    const auto place = std::lower_bound(m_assignments.begin(), m_assignments.end(), entry);
    if (place == m_assignments.end() || !(*place == entry))
        m_assignments.insert(place, entry);
}

void OrlumeOutputs::removeTarget(const OrlumeOutputTarget& target)
{
    removeTargetsIf([&target](const OrlumeOutputTarget& held) { return held == target; });
}

void OrlumeOutputs::removeTargetsIf(const TargetPredicate& predicate)
{
    m_assignments.erase(
        std::remove_if(m_assignments.begin(), m_assignments.end(),
                       [&predicate](const Assignment& entry) { return predicate(entry.target); }),
        m_assignments.end());
}

bool OrlumeOutputs::anyTarget(const TargetPredicate& predicate) const
{
    return std::any_of(m_assignments.begin(), m_assignments.end(),
                       [&predicate](const Assignment& entry) { return predicate(entry.target); });
}

OrlumeOutputs::Range OrlumeOutputs::targetsOf(std::uint8_t output) const
{
    const auto first =
        std::lower_bound(m_assignments.begin(), m_assignments.end(), output, isBeforeOutput);
    const auto last = std::upper_bound(first, m_assignments.end(), output, isOutputBefore);
    return {first, last};
}

std::size_t OrlumeOutputs::targetCount(std::uint8_t output) const
{
    const Range range = targetsOf(output);
    return static_cast<std::size_t>(range.second - range.first);
}

std::optional<std::uint8_t> OrlumeOutputs::outputOf(const OrlumeOutputTarget& target) const
{
    const auto found = findTarget(target);
    if (found == m_assignments.end())
        return std::nullopt;
    return found->output;
}

std::optional<std::ptrdiff_t> OrlumeOutputs::indexWithin(const OrlumeOutputTarget& target,
                                                         std::uint8_t output) const
{
    const auto found = findTarget(target);
    if (found == m_assignments.end())
        return std::nullopt;
    return found - targetsOf(output).first;
}

void OrlumeOutputs::readOutputArray(InStream& in)
{
    Assignments assignments;
    in.readOpeningTag(Archive::Codes::Array);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        OrlumeOutputTarget target;
        Archive::readValue(in, target);
        Archive::StreamDetail::checkElement(in);
        // Elements past the sixteen outputs are read and dropped.
        if (i < outputCount && target.isTarget())
            assignments.push_back({static_cast<std::uint8_t>(i), target});
    }
    in.readClosingTag(Archive::Codes::Array);
    m_assignments = std::move(assignments);
}

void OrlumeOutputs::streamIn(InStream& in)
{
    if (in.version <= lastVersionWithOutputArray) {
        readOutputArray(in);
        return;
    }
    std::vector<std::pair<std::uint8_t, OrlumeOutputTarget>> pairs;
    Archive::readValue(in, pairs);
    Assignments assignments;
    for (const auto& pair : pairs)
        assignments.push_back({pair.first, pair.second});
    m_assignments = std::move(assignments);
}

void OrlumeOutputs::streamOut(OutStream& out) const
{
    out.writeOpeningTag(Archive::Codes::Vector, true);
    out << static_cast<quint32>(m_assignments.size());
    for (const Assignment& entry : m_assignments)
        Archive::writeValue(out, std::make_pair(entry.output, entry.target));
    out.writeClosingTag(Archive::Codes::Vector);
}

OrlumeOutputs* OrlumeOutputs::clone() const
{
    auto* copy = new OrlumeOutputs(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
