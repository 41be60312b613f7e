// A fixture type row of the local fixture library tree: the values pickers sort and filter by,
// taken from one fixture model of the library. Rows can be selected and dragged.
#pragma once

#include "models/abstract_fixture_library_tree_item.h"

#include "model/fixture_model_key.h"
#include "model/model_class.h"

#include <QUuid>

#include <cstdint>

class FixtureLibrary;
class FixtureModel;

class FixtureTreeModelItem : public AbstractFixtureLibraryTreeItem
{
public:
    using AbstractFixtureLibraryTreeItem::AbstractFixtureLibraryTreeItem;

    void setFixtureModel(const FixtureLibrary& library, const FixtureModel& model);
    // The key and class alone, the other values zero (rows of the online index).
    void setKeyAndClass(const FixtureModelKey& key, ModelClass modelClass);

    // Whether every element of an LED model is either a plain three-colour element (three
    // parameters of types 1 to 3) or has an 8-bit LTP parameter instead.
    static bool ledElementTest(const FixtureModel& model);
    // Sixteen elements, not a DALI model, one patch point.
    static bool sixteenElementSingleParameter(const FixtureModel& model);

    const FixtureModelKey& key() const { return m_key; }
    int kind() const override { return FixtureKind; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(int column, int role) const override;

private:
    FixtureModelKey m_key;
    ModelClass m_class = ModelClassUnknown;
    QUuid m_uuid;
    std::uint32_t m_distinctParameterCount = 0;
    std::uint32_t m_footprint = 0;
    bool m_ledElementTest = false;
    bool m_sixteenElementSingleParameter = false;
    bool m_legacy = false;
    std::uint32_t m_libraryEntryKey = 0;
};
