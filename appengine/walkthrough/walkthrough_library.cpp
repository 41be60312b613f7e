#include "appengine/walkthrough/walkthrough_library.h"

#include "appengine/walkthrough/catalogue_walkthrough.h"
#include "appengine/walkthrough/walkthrough.h"
#include "appengine/walkthrough/walkthrough_sequence.h"

#include <algorithm>

WalkthroughLibrary::WalkthroughLibrary(TovikAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent)
{
    for (const CatalogueWalkthrough::Entry& entry : CatalogueWalkthrough::entries())
        m_walkthroughs.push_back(std::make_unique<CatalogueWalkthrough>(engine, entry));
    connectWalkthroughs();
}

WalkthroughLibrary::WalkthroughLibrary(Walkthroughs walkthroughs, QObject* parent)
    : QAbstractListModel(parent), m_walkthroughs(std::move(walkthroughs))
{
    m_walkthroughs.erase(std::remove(m_walkthroughs.begin(), m_walkthroughs.end(), nullptr),
                         m_walkthroughs.end());
    connectWalkthroughs();
}

WalkthroughLibrary::~WalkthroughLibrary() = default;

void WalkthroughLibrary::connectWalkthroughs()
{
    for (const auto& walkthrough : m_walkthroughs) {
        Walkthrough* source = walkthrough.get();
        connect(source, &Walkthrough::availabilityChanged, this,
                [this, source] { onAvailabilityChanged(source->id()); });
    }
}

int WalkthroughLibrary::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_walkthroughs.size());
}

QVariant WalkthroughLibrary::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.column() != 0 || index.row() < 0 ||
        index.row() >= rowCount())
        return QVariant();
    const Walkthrough& walkthrough = *m_walkthroughs[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return walkthrough.title();
    case IdRole:
        return walkthrough.id();
    default:
        return QVariant();
    }
}

Qt::ItemFlags WalkthroughLibrary::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= rowCount())
        return Qt::ItemNeverHasChildren;
    if (m_walkthroughs[std::size_t(index.row())]->isAvailable())
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return Qt::ItemNeverHasChildren;
}

WalkthroughLibrary::Walkthroughs::const_iterator WalkthroughLibrary::find(const QUuid& id) const
{
    return std::find_if(
        m_walkthroughs.begin(), m_walkthroughs.end(),
        [&id](const std::unique_ptr<Walkthrough>& walkthrough) { return walkthrough->id() == id; });
}

bool WalkthroughLibrary::isAvailable(const QUuid& id) const
{
    const auto found = find(id);
    return found != m_walkthroughs.end() && (*found)->isAvailable();
}

std::unique_ptr<WalkthroughSequence> WalkthroughLibrary::createSequence(const QUuid& id) const
{
    const auto found = find(id);
    if (found == m_walkthroughs.end())
        return nullptr;
    return (*found)->createSequence();
}

void WalkthroughLibrary::onAvailabilityChanged(const QUuid& id)
{
    const auto found = find(id);
    if (found == m_walkthroughs.end())
        return;
    const QModelIndex row = index(int(found - m_walkthroughs.begin()), 0);
    emit dataChanged(row, row, {});
}
