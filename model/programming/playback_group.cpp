#include "model/programming/playback_group.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

namespace {

const Archive::ModelFactoryRegistrar
    playbackGroupRegistrar(PlaybackGroup::staticTypeCode(),
                           &Archive::newInstance<PlaybackGroup, Archive::ObjectBase>);

} // namespace

void PlaybackGroup::streamIn(InStream& in)
{
    Archive::readValue(in, m_userObjectId);
}

void PlaybackGroup::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
}

PlaybackGroup* PlaybackGroup::clone() const
{
    auto* copy = new PlaybackGroup(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

QString getPlaybackGroupUserName(std::uint32_t id, bool withNumber, bool* usedDefault, int dbId)
{
    if (id == Archive::INVALID_OBJECT)
        return QString();
    const auto group = Archive::ConstObjectPtr<PlaybackGroup>::find(id, dbId);
    if (!group)
        return QString();
    QString name = group->getUserName();
    const bool unnamed = name.isEmpty();
    if (usedDefault)
        *usedDefault = unnamed;
    if (unnamed)
        name = QCoreApplication::translate("PlaybackGroup", "Group %1").arg(group->getNumber());
    if (withNumber)
        return QString::number(group->getNumber()) + QStringLiteral(": ") + name;
    return name;
}
