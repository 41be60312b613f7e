#include "archive/directory_base.h"

#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <cmath>
#include <stdexcept>

namespace Archive {

namespace {

// Code 53 tags the directory part of a directory object. A DirectoryBase is not an ObjectBase,
// so the factory is attached only to an entry that object slots cannot create from: attached
// under an ObjectBase root, a stream naming code 53 in an object slot would have its
// DirectoryBase used as an ObjectBase.
const bool factoryAttached = [] {
    if (Registry::rootOf(Codes::DirectoryBase) == RegistryRoot::ObjectBase)
        return false;
    Registry::attachFactory(Codes::DirectoryBase, &newInstance<DirectoryBase>);
    return true;
}();

} // namespace

DirectoryBase::~DirectoryBase() = default;

ObjectId DirectoryBase::idForNumber(decimal number) const
{
    const auto it = m_numberToId.find(number);
    return it == m_numberToId.end() ? INVALID_OBJECT : it->second;
}

decimal DirectoryBase::numberForId(ObjectId id) const
{
    const auto it = m_idToNumber.find(id);
    return it == m_idToNumber.end() ? anyNumber : it->second;
}

decimal DirectoryBase::nextFreeNumber() const
{
    // Each taken candidate is one entry of the map, so the walk ends after at most size + 1
    // steps.
    decimal candidate = 1.0;
    while (m_numberToId.count(candidate) != 0)
        candidate += 1.0;
    return candidate;
}

void DirectoryBase::insert(decimal number, ObjectId id)
{
    if (!std::isfinite(number))
        throw std::invalid_argument("Directory numbers must be finite");
    if (m_numberToId.count(number) != 0 || m_idToNumber.count(id) != 0)
        throw std::invalid_argument("Directory entry already present");
    m_numberToId.emplace(number, id);
    m_idToNumber.emplace(id, number);
}

void DirectoryBase::eraseNumber(decimal number)
{
    const auto it = m_numberToId.find(number);
    if (it == m_numberToId.end())
        return;
    m_idToNumber.erase(it->second);
    m_numberToId.erase(it);
}

void DirectoryBase::clear()
{
    m_numberToId.clear();
    m_idToNumber.clear();
}

void DirectoryBase::readMaps(InStream& in)
{
    NumberMap numbers;
    IdMap ids;
    readValue(in, numbers);
    readValue(in, ids);
    // The maps must mirror each other with finite numbers, or the edits would break them.
    bool inStep = numbers.size() == ids.size();
    for (auto it = numbers.begin(); inStep && it != numbers.end(); ++it) {
        const auto back = ids.find(it->second);
        inStep = std::isfinite(it->first) && back != ids.end() && back->second == it->first;
    }
    if (!inStep)
        throw std::runtime_error("Directory maps do not match");
    m_numberToId = std::move(numbers);
    m_idToNumber = std::move(ids);
}

void DirectoryBase::writeMaps(OutStream& out) const
{
    writeValue(out, m_numberToId);
    writeValue(out, m_idToNumber);
}

std::vector<DirectoryBase::NumberChange> DirectoryBase::numberChanges(const NumberMap& oldNumbers,
                                                                      const NumberMap& newNumbers)
{
    std::map<ObjectId, NumberChange> collected;
    const auto entry = [&collected](ObjectId id) -> NumberChange& {
        return collected.try_emplace(id, NumberChange{id, anyNumber, anyNumber}).first->second;
    };
    auto oldIt = oldNumbers.begin();
    auto newIt = newNumbers.begin();
    while (oldIt != oldNumbers.end() || newIt != newNumbers.end()) {
        if (oldIt != oldNumbers.end() && newIt != newNumbers.end() &&
            oldIt->first == newIt->first) {
            if (oldIt->second != newIt->second) {
                entry(newIt->second).newNumber = newIt->first;
                entry(oldIt->second).oldNumber = oldIt->first;
            }
            ++oldIt;
            ++newIt;
        } else if (oldIt == oldNumbers.end() ||
                   (newIt != newNumbers.end() && newIt->first < oldIt->first)) {
            entry(newIt->second).newNumber = newIt->first;
            ++newIt;
        } else {
            entry(oldIt->second).oldNumber = oldIt->first;
            ++oldIt;
        }
    }
    std::vector<NumberChange> changes;
    changes.reserve(collected.size());
    for (const auto& [id, change] : collected)
        changes.push_back(change);
    return changes;
}

} // namespace Archive
