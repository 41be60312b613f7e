#include "model/programming/vob_timeline_play_action.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

#include <QCoreApplication>

namespace {

const Archive::ModelFactoryRegistrar
    vobTimelinePlayActionRegistrar(Vob::TimelinePlayAction::staticTypeCode(),
                                   &Archive::newInstance<Vob::TimelinePlayAction, Vob::PlayAction>);

} // namespace

namespace Vob {

QString TimelinePlayAction::modeText() const
{
    switch (m_mode) {
    case Start:
        return QCoreApplication::translate("QObject", "Start");
    case Stop:
        return QCoreApplication::translate("QObject", "Stop");
    case Toggle:
        return QCoreApplication::translate("QObject", "Toggle");
    default:
        return QString();
    }
}

void TimelinePlayAction::streamIn(InStream& in)
{
    in >> m_text >> m_id >> m_mode;
    in.throwIfFailed();
}

void TimelinePlayAction::streamOut(OutStream& out) const
{
    out << m_text << m_id << m_mode;
}

} // namespace Vob
