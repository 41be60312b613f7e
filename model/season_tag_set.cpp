#include "model/season_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    seasonTagSetRegistrar(SeasonTagSet::staticTypeCode(),
                          &Archive::newInstance<SeasonTagSet, Archive::ObjectBase>);

} // namespace

SeasonTagSet::SeasonTagSet()
{
    setFadeTime(defaultFadeTime);
}

void SeasonTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    QTime updateTime;
    in >> updateTime;
    Archive::StreamDetail::checkElement(in);
    m_updateTime = updateTime;
}

void SeasonTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << m_updateTime;
}

SeasonTagSet* SeasonTagSet::clone() const
{
    auto* copy = new SeasonTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
