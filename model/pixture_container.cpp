#include "model/pixture_container.h"

#include "model/controller.h"
#include "model/fixture_model.h"
#include "model/legacy_streamed_data.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_iterator.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    pixtureContainerRegistrar(PixtureContainer::staticTypeCode(),
                              &Archive::newInstance<PixtureContainer, Archive::ObjectBase>);

constexpr int freeUserNumbersCode = 254;

[[noreturn]] void throwPixtureContainerReadError()
{
    throw std::runtime_error("Error reading from file");
}

std::uint32_t elementCountOf(const FixtureModel* model)
{
    return model ? std::uint32_t(model->elements().size()) : 0;
}

std::uint32_t currentElementCount(std::uint16_t modelId, int dbId)
{
    if (modelId == Pixture::noModel)
        return 0;
    return elementCountOf(Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId, dbId).get());
}

// Reads a block of pixture records as a vector (code 6) or array (code 34) holds them, refusing
// more than limit before reading any.
std::vector<Pixture> readPixtureRecords(InStream& in, int code, std::uint32_t limit)
{
    in.readOpeningTag(code);
    const quint32 count = Archive::StreamDetail::readCount(in);
    if (count > limit)
        throwPixtureContainerReadError();
    std::vector<Pixture> records;
    Archive::StreamDetail::readElements<Pixture>(
        in, count, [&records](Pixture&& pixture) { records.push_back(std::move(pixture)); });
    in.readClosingTag(code);
    return records;
}

// The free user numbers of old containers: read and dropped.
void skipFreeUserNumbers(InStream& in)
{
    in.readOpeningTag(freeUserNumbersCode);
    bitvector free;
    quint32 hint = 0;
    quint32 used = 0;
    quint32 capacity = 0;
    in >> free >> hint >> used >> capacity;
    Archive::StreamDetail::checkElement(in);
    in.readClosingTag(freeUserNumbersCode);
}

} // namespace

void PixtureContainer::setCapacity(std::uint32_t capacity)
{
    if (capacity < count()) {
        for (PixturePage& page : m_pages)
            page.clear();
        m_elementTotal = 0;
    }
    m_capacity = capacity;
}

std::uint32_t PixtureContainer::count() const
{
    std::uint32_t total = 0;
    for (const PixturePage& page : m_pages)
        total += page.usedCount();
    return total;
}

int PixtureContainer::add(int index, const Pixture& pixture, const FixtureModel* model)
{
    if (index == -1) {
        for (std::uint32_t page = 0; page < pageCount && index == -1; ++page) {
            const int slot = m_pages[page].lowestFree();
            if (slot >= 0)
                index = int(page * slotsPerPage) + slot;
        }
        if (index == -1)
            return -1;
    } else if (index < 0 || std::uint32_t(index) >= slotLimit || isUsed(index)) {
        return -1;
    }
    store(std::uint32_t(index), pixture);
    m_elementTotal += elementCountOf(model);
    return index;
}

int PixtureContainer::set(int index, const Pixture& pixture, int dbId)
{
    if (index < 0)
        return -1;
    const auto model =
        pixture.fixtureModelId == Pixture::noModel
            ? Archive::ConstObjectPtr<FixtureModel>()
            : Archive::ConstObjectPtr<FixtureModel>::findCurrent(pixture.fixtureModelId, dbId);
    return add(index, pixture, model.get());
}

void PixtureContainer::remove(int index, int dbId)
{
    if (!isUsed(index))
        return;
    PixturePage& page = m_pages[std::uint32_t(index) / slotsPerPage];
    const std::uint32_t slot = std::uint32_t(index) % slotsPerPage;
    const std::uint32_t elements = currentElementCount(page.entryAt(slot)->fixtureModelId, dbId);
    m_elementTotal -= std::min(elements, m_elementTotal);
    page.release(slot);
}

bool PixtureContainer::isUsed(int index) const
{
    if (index < 0 || std::uint32_t(index) >= slotLimit)
        return false;
    return m_pages[std::uint32_t(index) / slotsPerPage].isUsed(std::uint32_t(index) % slotsPerPage);
}

Pixture* PixtureContainer::entryAt(int index)
{
    if (index < 0 || std::uint32_t(index) >= slotLimit)
        return nullptr;
    return m_pages[std::uint32_t(index) / slotsPerPage].entryAt(std::uint32_t(index) %
                                                                slotsPerPage);
}

const Pixture* PixtureContainer::entryAt(int index) const
{
    return const_cast<PixtureContainer*>(this)->entryAt(index);
}

int PixtureContainer::firstUsed() const
{
    return nextUsed(-1);
}

int PixtureContainer::nextUsed(int index) const
{
    if (m_elementTotal == 0 || index > int(slotLimit) - 2)
        return -1;
    const std::uint32_t from = index < 0 ? 0 : std::uint32_t(index) + 1;
    for (std::uint32_t page = from / slotsPerPage; page < pageCount; ++page) {
        const std::uint32_t start = page == from / slotsPerPage ? from % slotsPerPage : 0;
        const int slot = m_pages[page].nextUsedFrom(start);
        if (slot >= 0)
            return int(page * slotsPerPage) + slot;
    }
    return -1;
}

int PixtureContainer::endIndex() const
{
    for (std::uint32_t page = pageCount; page-- > 0;)
        if (m_pages[page].holdsPixtures())
            return int(page * slotsPerPage) + m_pages[page].highestUsed() + 1;
    return 0;
}

std::uint32_t PixtureContainer::legacyCapacity(std::uint32_t containerId, int dbId)
{
    std::uint32_t capacity = type4Capacity;
    auto controllers = Archive::ObjectIterator<Controller>::withPendingEdits(dbId);
    while (controllers.next()) {
        const Controller& controller = *controllers.get();
        if (controller.videoPatchId() != containerId)
            continue;
        if (controller.kind() == 4)
            capacity = type4Capacity;
        else if (controller.kind() == 5)
            capacity = type5Capacity;
    }
    return capacity;
}

void PixtureContainer::restoreLegacyPixtures(const std::vector<Pixture>& records,
                                             quint16 archiveVersion, int dbId)
{
    const std::size_t count = std::min<std::size_t>(records.size(), legacyTableSize);
    for (std::size_t index = 0; index < count; ++index) {
        if (records[index].fixtureModelId == Pixture::noModel)
            continue;
        Pixture pixture = records[index];
        if (archiveVersion <= 67)
            pixture.setNumber(std::uint32_t(index) + 1);
        set(int(index), pixture, dbId);
    }
}

bool PixtureContainer::operator==(const PixtureContainer& other) const
{
    return m_capacity == other.m_capacity && m_elementTotal == other.m_elementTotal &&
           m_pages == other.m_pages;
}

void PixtureContainer::store(std::uint32_t index, const Pixture& pixture)
{
    m_pages[index / slotsPerPage].use(index % slotsPerPage, pixture);
}

void PixtureContainer::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_capacity);
    for (const PixturePage& page : m_pages)
        page.write(out);
    out << static_cast<quint32>(m_elementTotal);
}

void PixtureContainer::readLegacyTable(InStream& in)
{
    std::vector<Pixture> records = readPixtureRecords(in, Archive::Codes::Array, legacyTableSize);
    skipFreeUserNumbers(in);
    if (const auto legacy = LegacyStreamedData::fromStream(in))
        legacy->legacyPixtures[LegacyStreamedData::objectIdOf(in)] = std::move(records);
}

void PixtureContainer::readGlobalSlots(InStream& in)
{
    quint32 capacity = 0;
    in >> capacity;
    Archive::StreamDetail::checkElement(in);
    m_capacity = capacity;
    const std::vector<Pixture> records = readPixtureRecords(in, Archive::Codes::Vector, slotLimit);
    bitvector freeSlots;
    in >> freeSlots;
    Archive::StreamDetail::checkElement(in);
    for (std::size_t index = 0; index < records.size(); ++index)
        if (index < freeSlots.size() && !freeSlots.test(index))
            store(std::uint32_t(index), records[index]);
}

void PixtureContainer::readPages(InStream& in)
{
    quint32 capacity = 0;
    in >> capacity;
    Archive::StreamDetail::checkElement(in);
    m_capacity = capacity;
    for (PixturePage& page : m_pages)
        page.read(in);
}

void PixtureContainer::streamIn(InStream& in)
{
    m_capacity = 0;
    for (PixturePage& page : m_pages)
        page.clear();
    m_elementTotal = 0;
    if (in.version < 72)
        readLegacyTable(in);
    else if (in.version < 198)
        readGlobalSlots(in);
    else
        readPages(in);
    if (in.version < 68)
        return;
    quint32 total = 0;
    in >> total;
    Archive::StreamDetail::checkElement(in);
    m_elementTotal = in.version <= 71 ? 0 : total;
}

PixtureContainer* PixtureContainer::clone() const
{
    auto* copy = new PixtureContainer(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
