// The proxy pickers put over the fixture library tree: special manufacturers first, then names in
// digit-aware order; filtered by search text (a fixture shows when its own or its manufacturer's
// text matches), display mode, fixture class, channel count and fixture properties. A
// manufacturer shows exactly when one of its fixtures does.
#pragma once

#include <QList>
#include <QSortFilterProxyModel>

#include <cstdint>

class FixtureLibrarySortFilterModel : public QSortFilterProxyModel
{
public:
    enum Mode { AllFixtures = 0, ProjectFixtures = 1, FavouriteFixtures = 2 };
    enum FilterFlag {
        HideWithoutFilterText = 0x01,
        RequireLedElementTest = 0x02,
        RequireSixteenElementSingleParameter = 0x04,
        RequireSingleDistinctParameter = 0x08,
        ShowLegacy = 0x10
    };

    explicit FixtureLibrarySortFilterModel(QAbstractItemModel* source, QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    void showAllFixtures();
    void showProjectFixtures();
    void showFavouriteFixtures();

    int filterFlags() const { return m_flags; }
    void setFilterFlag(int flags, bool on);
    void setFilterFlags(int flags);

    static int classMask(const QList<int>& classes);
    void setAcceptedClasses(const QList<int>& classes);
    void setRejectedClasses(const QList<int>& classes);
    void setClassAccepted(int modelClass, bool on);
    void setClassRejected(int modelClass, bool on);
    bool isClassShown(int modelClass) const;
    void setFootprintFilter(unsigned channels);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void showSorted(Mode mode);
    void setMask(std::uint32_t& mask, std::uint32_t value);
    bool acceptsRowOrDescendant(int row, const QModelIndex& parent, bool ancestorMatched) const;
    bool acceptsFixture(int row, const QModelIndex& parent) const;
    bool acceptsClass(const QModelIndex& index) const;

    Mode m_mode = AllFixtures;
    int m_flags = 0;
    std::uint32_t m_acceptedClasses = 0;
    std::uint32_t m_rejectedClasses = 0;
    unsigned m_footprint = 0;
};
