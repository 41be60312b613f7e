#include "model/season_tag_set.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    seasonTagSetRegistrar(SeasonTagSet::staticTypeCode(),
                          &Archive::newInstance<SeasonTagSet, Archive::ObjectBase>);

} // namespace

SeasonTagSet::SeasonTagSet()
{
    setFadeTime(defaultFadeTime);
}

SeasonTagSet* SeasonTagSet::clone() const
{
    auto* copy = new SeasonTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
