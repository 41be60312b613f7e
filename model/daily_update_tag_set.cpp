#include "model/daily_update_tag_set.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

void DailyUpdateTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    QTime updateTime;
    in >> updateTime;
    Archive::StreamDetail::checkElement(in);
    m_updateTime = updateTime;
}

void DailyUpdateTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << m_updateTime;
}
