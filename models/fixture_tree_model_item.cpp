#include "models/fixture_tree_model_item.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/parameter.h"

void FixtureTreeModelItem::setFixtureModel(const FixtureLibrary& library, const FixtureModel& model)
{
    const FixtureModelSpec& spec = model.spec();
    setData(0, spec.name, Qt::DisplayRole);
    m_key = spec.key;
    m_class = ModelClass(spec.modelClass);
    m_uuid = spec.uuid;
    m_distinctParameterCount = std::uint32_t(model.patchGroupFootprint().size());
    m_footprint = model.patchGroupChannels(-1, true);
    m_ledElementTest = ledElementTest(model);
    m_sixteenElementSingleParameter = sixteenElementSingleParameter(model);
    m_legacy = spec.legacy;
    m_libraryEntryKey = library.lowestEntryKey(m_key);
}

void FixtureTreeModelItem::setKeyAndClass(const FixtureModelKey& key, ModelClass modelClass)
{
    m_key = key;
    m_class = modelClass;
}

bool FixtureTreeModelItem::ledElementTest(const FixtureModel& model)
{
    if (model.spec().modelClass != ModelClassLed)
        return false;
    for (const FixtureModelElement& element : model.elements()) {
        int colourParameters = 0;
        bool plainParameter = false;
        for (const auto& entry : element.parameters) {
            const std::uint8_t type = entry.second.type;
            if (type == Parameter::Ltp8Bit)
                plainParameter = true;
            else if (type >= Parameter::Htp8Bit && type <= Parameter::Htp16Bit)
                ++colourParameters;
            else
                return false;
        }
        if ((colourParameters == 3) != !plainParameter)
            return false;
    }
    return true;
}

bool FixtureTreeModelItem::sixteenElementSingleParameter(const FixtureModel& model)
{
    return model.elements().size() == 16 && model.spec().modelClass != ModelClassDali &&
           model.patchGroupFootprint().size() == 1;
}

Qt::ItemFlags FixtureTreeModelItem::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
}

QVariant FixtureTreeModelItem::data(int column, int role) const
{
    switch (role) {
    case FixtureModelKeyRole:
        return QVariant::fromValue(m_key);
    case ModelIdRole:
        return uint(m_key.modelId());
    case ModeIdRole:
        return uint(m_key.modeId());
    case UuidRole:
        return m_uuid;
    case FixtureClassRole:
        return QVariant::fromValue(m_class);
    case LedElementTestRole:
        return m_ledElementTest;
    case SixteenElementSingleParameterRole:
        return m_sixteenElementSingleParameter;
    case DistinctParameterCountRole:
        return m_distinctParameterCount == 0 ? QVariant() : QVariant(m_distinctParameterCount);
    case FootprintRole:
        return m_footprint;
    case LegacyRole:
        return m_legacy;
    case LibraryEntryKeyRole:
        return m_libraryEntryKey;
    default:
        return AbstractFixtureLibraryTreeItem::data(column, role);
    }
}
