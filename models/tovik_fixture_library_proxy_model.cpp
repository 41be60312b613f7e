#include "models/tovik_fixture_library_proxy_model.h"

#include "model/gui_features.h"
#include "model/model_class.h"

namespace {

constexpr int daliFeature = 5;

} // namespace

TovikFixtureLibraryProxyModel::TovikFixtureLibraryProxyModel(QAbstractItemModel* source,
                                                             const QList<int>& classes,
                                                             QObject* parent)
    : FixtureLibrarySortFilterModel(source, parent)
{
    setAcceptedClasses(classes);
    setFilterFlag(RequireSingleDistinctParameter, true);
}

QList<int> acceptedFixtureClasses(const GuiFeatures& features)
{
    QList<int> classes{ModelClassConventional, ModelClassAccessory, ModelClassController,
                       ModelClassLed,          ModelClassSpot,      ModelClassWash,
                       ModelClassMirror,       ModelClassMedia,     ModelClassFountain};
    if (features.state(daliFeature) != GuiFeatures::Disabled)
        classes << ModelClassDali;
    return classes;
}
