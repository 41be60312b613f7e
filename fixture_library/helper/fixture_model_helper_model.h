// The working selection of fixture types while the fixture library wizard is open: for each
// chosen type whether the open project uses it, was added or was removed. It starts from the
// open project's fixture models or from the types remembered for new projects in the settings;
// nothing in the project, the library or the settings changes while the user edits it. A list
// model of the selected types (not the removed ones), in key order; every change is a reset.
#pragma once

#include "fixture_library/global_fixture_model_key.h"

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class FixtureLibrary;

class FixtureModelHelperModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Flag : std::uint32_t {
        // A project object refers to the project's model: the entry cannot be deselected.
        UsedInProject = 1,
        // The project lacks it: chosen in the wizard, or remembered or default for new projects.
        Added = 2,
        // The project has it and the user deselected it.
        Removed = 4
    };
    enum Role { KeyRole = Qt::UserRole, UsedInProjectRole = Qt::UserRole + 1 };

    // The library names the types; it must outlive the model.
    explicit FixtureModelHelperModel(const FixtureLibrary* library, QObject* parent = nullptr);

    // The open project's fixture models, marking those its objects refer to.
    void resetFromProject();
    // The types remembered under the settings group; the defaults when it has no keys.
    void loadFromSettings(const QString& group);
    // Writes the selection under the group ("None" alone for an empty one).
    void saveToSettings(const QString& group) const;
    // Adds those of the nine built-in default types that the library holds.
    void selectDefaults();
    void setSelected(const GlobalFixtureModelKey& key, bool selected);
    void addSelected(const std::vector<FixtureModelKey>& keys);
    bool isSelected(const GlobalFixtureModelKey& key) const;
    bool isUsedInProject(const GlobalFixtureModelKey& key) const;
    // The keys of the entries sharing a flag with the mask, in key order.
    std::vector<GlobalFixtureModelKey> keysWithFlags(std::uint32_t mask) const;
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void insertDefaults();
    void beginChange();
    void endChange();

    const FixtureLibrary* m_library;
    std::map<GlobalFixtureModelKey, std::uint32_t> m_entries;
    // The keys of the entries without `Removed`, one per row.
    std::vector<GlobalFixtureModelKey> m_rows;
};
