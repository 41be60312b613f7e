#include "model/trigger_script.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QByteArray>

namespace {

const Archive::ModelFactoryRegistrar
    triggerScriptRegistrar(TriggerScript::staticTypeCode(),
                           &Archive::newInstance<TriggerScript, Archive::ObjectBase>);

constexpr quint16 firstScriptVersionWithTaggedUserId = 300;
constexpr quint16 lastScriptVersionWithByteArray = 69;

} // namespace

void TriggerScript::streamIn(InStream& in)
{
    // Nothing changes unless the whole record was read.
    UserObjectId userId;
    if (in.version < firstScriptVersionWithTaggedUserId) {
        QString name;
        quint32 number = 0;
        in >> name >> number;
        Archive::StreamDetail::checkElement(in);
        userId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, userId);
    }
    QString source;
    in >> source;
    if (in.version <= lastScriptVersionWithByteArray) {
        QByteArray dropped;
        in >> dropped;
    }
    Archive::StreamDetail::checkElement(in);
    m_userObjectId = userId;
    m_source = source;
}

void TriggerScript::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << m_source;
}

TriggerScript* TriggerScript::clone() const
{
    auto* copy = new TriggerScript(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
