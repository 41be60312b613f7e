#include "model/pixel_matrix.h"

#include "model/legacy_streamed_data.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/edit_iterator.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

#include <mutex>

namespace {

const Archive::ModelFactoryRegistrar
    pixelMatrixRegistrar(PixelMatrix::staticTypeCode(),
                         &Archive::newInstance<PixelMatrix, Archive::ObjectBase>);

// Archive versions of the matrix record.
constexpr quint16 firstVersionWithMatrixAuxValue = 26;
constexpr quint16 firstVersionWithTaggedMatrixUserId = 300;

// Guards the occupancy of matrices that is rebuilt lazily from const access (committed matrices
// are read on several threads).
std::mutex& occupancyMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void PixelMatrix::setSize(const QSize& size)
{
    // Incremental changes start from an occupancy that reflects the placements.
    occupancy();
    m_size = size;
    m_occupancy.resize(size);
}

void PixelMatrix::clear()
{
    m_size = QSize(-1, -1);
    m_fixtures.clear();
    m_occupancy.clear();
}

void PixelMatrix::addFixture(const PixmatFixtureInfo& placement)
{
    occupancy();
    const auto inserted = m_fixtures.emplace(placement.key(), placement);
    if (inserted.second)
        m_occupancy.add(inserted.first->second, 0, nullptr);
}

void PixelMatrix::removeFixture(const Key& key)
{
    const auto found = m_fixtures.find(key);
    if (found == m_fixtures.end())
        return;
    occupancy();
    m_occupancy.remove(found->second);
    m_fixtures.erase(found);
}

bool PixelMatrix::hasFixture(const Key& key) const
{
    return m_fixtures.count(key) != 0;
}

PixmatFixtureInfo PixelMatrix::getFixture(const Key& key) const
{
    const auto found = m_fixtures.find(key);
    return found == m_fixtures.end() ? PixmatFixtureInfo() : found->second;
}

std::vector<PixmatFixtureInfo> PixelMatrix::getFixturesOf(const Key& key) const
{
    std::vector<PixmatFixtureInfo> placements;
    const auto first = m_fixtures.lower_bound(Key(key.first, 0));
    for (auto it = first; it != m_fixtures.end() && it->first.first == key.first; ++it)
        if (it->first.second == key.second || it->first.second != PixmatFixtureInfo::wholeFixture)
            placements.push_back(it->second);
    return placements;
}

void PixelMatrix::movePlacement(PixmatFixtureInfo& placement, const QPoint& offset)
{
    occupancy();
    m_occupancy.move(placement, offset);
    placement.position += offset;
    placement.markDirty();
}

void PixelMatrix::moveFixtures(const std::vector<Key>& keys, const QPoint& offset)
{
    for (const Key& key : keys) {
        const auto found = m_fixtures.find(key);
        if (found != m_fixtures.end())
            movePlacement(found->second, offset);
    }
}

void PixelMatrix::setFixtureAngle(const Key& key, std::uint16_t angle)
{
    const auto found = m_fixtures.find(key);
    if (found == m_fixtures.end())
        return;
    PixmatFixtureInfo& placement = found->second;
    if (placement.getPixels().size() == 1)
        return;
    occupancy();
    m_occupancy.remove(placement);
    placement.angle = angle;
    placement.markDirty();
    m_occupancy.add(placement, 0, nullptr);
}

QRect PixelMatrix::getPixelBounds() const
{
    QRect bounds;
    for (const auto& entry : m_fixtures) {
        if (entry.second.getPixels().empty())
            continue;
        const auto [low, high] = entry.second.getPixelBounds();
        bounds = bounds.united(QRect(low, high));
    }
    return bounds;
}

void PixelMatrix::cropToRect(const QRect& rect)
{
    const QPoint offset(-rect.left(), -rect.top());
    if (!offset.isNull())
        for (auto& entry : m_fixtures)
            movePlacement(entry.second, offset);
    setSize(QSize(rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1));
}

const PixelOccupancy& PixelMatrix::occupancy() const
{
    {
        std::lock_guard<std::mutex> lock(occupancyMutex());
        if (m_occupancy.isBuiltFor(m_size))
            return m_occupancy;
    }
    // Built without the lock held (it reads the database); a built occupancy is never replaced
    // from const access, since other threads may be reading it.
    PixelOccupancy rebuilt;
    rebuilt.rebuild(m_size, m_fixtures, 0, nullptr);
    std::lock_guard<std::mutex> lock(occupancyMutex());
    if (!m_occupancy.isBuiltFor(m_size))
        m_occupancy = std::move(rebuilt);
    return m_occupancy;
}

int PixelMatrix::getOccupiedCellCount() const
{
    const PixelOccupancy& cells = occupancy();
    return int(cells.inside().size() + cells.outside().size());
}

void PixelMatrix::markInsideElements(Bits& elements) const
{
    for (const auto& cell : occupancy().inside())
        for (const PixelOccupant& occupant : cell.second)
            Zelkor::setBit(elements, occupant.elementId, false);
}

void PixelMatrix::rebuildOccupancy(int dbId, const ElementFilter& filter)
{
    m_occupancy.rebuild(m_size, m_fixtures, dbId, filter);
}

void PixelMatrix::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << m_size;
    out.writeOpeningTag(Archive::Codes::Set, true);
    out << static_cast<quint32>(m_fixtures.size());
    for (const auto& entry : m_fixtures)
        Archive::writeValue(out, entry.second);
    out.writeClosingTag(Archive::Codes::Set);
    out << static_cast<quint32>(m_auxValue);
}

void PixelMatrix::streamIn(InStream& in)
{
    if (in.version < firstVersionWithTaggedMatrixUserId) {
        QString name;
        quint32 number = 0;
        in >> name >> number;
        Archive::StreamDetail::checkElement(in);
        m_userId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_userId);
    }
    QSize size;
    in >> size;
    Archive::StreamDetail::checkElement(in);
    m_size = size;
    m_fixtures.clear();
    in.readOpeningTag(Archive::Codes::Set);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        PixmatFixtureInfo placement;
        Archive::readValue(in, placement);
        // A key read twice keeps its first placement.
        m_fixtures.emplace(placement.key(), placement);
    }
    in.readClosingTag(Archive::Codes::Set);
    if (in.version >= firstVersionWithMatrixAuxValue) {
        quint32 aux = 0;
        in >> aux;
        Archive::StreamDetail::checkElement(in);
        m_auxValue = aux;
    }
}

PixelMatrix* PixelMatrix::clone() const
{
    std::lock_guard<std::mutex> lock(occupancyMutex());
    auto* copy = new PixelMatrix(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

void rebuildAllPixelMatrices(int dbId, const PixelMatrix::ElementFilter& filter)
{
    Archive::EditIterator<PixelMatrix> matrices(dbId);
    while (matrices.next()) {
        // The occupancy is never stored: a matrix whose occupancy comes out as it already is
        // is left unedited, so that opening a project commits no new version of it.
        const PixelMatrix& current = *matrices.get();
        PixelOccupancy rebuilt;
        rebuilt.rebuild(current.getSize(), current.fixtures(), dbId, filter);
        if (rebuilt == current.occupancy())
            continue;
        if (auto matrix = matrices.edit())
            matrix->rebuildOccupancy(dbId, filter);
    }
}

QString pixelMatrixDisplayName(std::uint32_t id, int dbId, bool* defaulted)
{
    if (id == Archive::INVALID_OBJECT)
        return QString();
    const auto matrix = Archive::ConstObjectPtr<PixelMatrix>::find(id, dbId);
    if (!matrix)
        return QString();
    const bool generated = matrix->getUserName().isEmpty();
    if (defaulted)
        *defaulted = generated;
    if (!generated)
        return matrix->getUserName();
    return QCoreApplication::translate("PixelMatrix", "Pixel Matrix") + QLatin1Char(' ') +
           QString::number(matrix->userId().number());
}
