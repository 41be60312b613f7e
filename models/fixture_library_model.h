// The local fixture library as a two-level tree: manufacturers, then their fixture types. Keeps
// the user's favourite types (at most 50 after an addition, oldest first) in the settings store,
// and lets one fixture type row be dragged out as its key. The library owns it and rebuilds it
// whenever its contents change.
#pragma once

#include "fixture_library/fixture_library_model_interface.h"

#include "model/fixture_model_key.h"

#include "zelkor_core/models/tree_model.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <vector>

class FixtureLibrary;
class ManufacturerTreeModelItem;
class VersionedSettings;

class FixtureLibraryModel : public TreeModel, public FixtureLibraryModelInterface
{
    Q_OBJECT
public:
    static constexpr int maximumFavourites = 50;
    static const char* const fixtureTypeKeyMimeType;

    // The settings store defaults to the application's own.
    explicit FixtureLibraryModel(const FixtureLibrary& library, QObject* parent = nullptr,
                                 VersionedSettings* settings = nullptr);

    void rebuild() override;
    void addFavourite(const FixtureModelKey& key) override;
    void removeFavourite(const FixtureModelKey& key) override;
    bool isFavourite(const FixtureModelKey& key) const override;
    void saveFavourites() override;
    QAbstractItemModel* itemModel() override { return this; }
    const std::vector<FixtureModelKey>& favourites() const { return m_favourites; }

    QModelIndex indexForManufacturer(std::uint16_t id) const;
    QModelIndex indexForFixtureModel(const FixtureModelKey& key) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The drag payload of a fixture type key: the key record's code, then manufacturer, model and
    // mode, each as a big-endian 16-bit number.
    static QByteArray keyPayload(const FixtureModelKey& key);

private:
    void loadFavourites();

    const FixtureLibrary& m_library;
    VersionedSettings* m_settings;
    std::map<std::uint16_t, ManufacturerTreeModelItem*> m_manufacturers;
    std::vector<FixtureModelKey> m_favourites;
};
