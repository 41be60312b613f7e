// All walkthroughs of the application as a one-column list model, in a fixed order: each row
// shows the walkthrough's title and carries its id under IdRole, and is enabled exactly while
// the walkthrough is available (a change of availability announces the row). The library also
// makes the sequence that a start request runs. Owned by the engine (member 17).
#pragma once

#include <QAbstractListModel>
#include <QUuid>

#include <memory>
#include <vector>

class TovikAppEngine;
class Walkthrough;
class WalkthroughSequence;

class WalkthroughLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1 };

    using Walkthroughs = std::vector<std::unique_ptr<Walkthrough>>;

    // The eight walkthroughs of the catalogue, each built with the engine.
    explicit WalkthroughLibrary(TovikAppEngine& engine, QObject* parent = nullptr);
    // The walkthroughs given, in their order (tests, and callers with walkthroughs of their
    // own).
    explicit WalkthroughLibrary(Walkthroughs walkthroughs, QObject* parent = nullptr);
    ~WalkthroughLibrary() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const Walkthroughs& walkthroughs() const { return m_walkthroughs; }
    // The walkthrough with the id, or the end of walkthroughs().
    Walkthroughs::const_iterator find(const QUuid& id) const;
    // False for an id no walkthrough has; true for one without an availability.
    bool isAvailable(const QUuid& id) const;
    // Null for an id no walkthrough has, else that walkthrough's sequence (null while it is
    // not available).
    std::unique_ptr<WalkthroughSequence> createSequence(const QUuid& id) const;

private:
    void connectWalkthroughs();
    void onAvailabilityChanged(const QUuid& id);

    Walkthroughs m_walkthroughs;
};
