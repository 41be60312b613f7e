#include "model/programming/scene.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

namespace {

const Archive::ModelFactoryRegistrar
    sceneRegistrar(Scene::staticTypeCode(), &Archive::newInstance<Scene, Archive::ObjectBase>);

} // namespace

QString Scene::typeName(int type)
{
    switch (type) {
    case Static:
        return QCoreApplication::translate("Scene::Type", "Static");
    case Dynamic:
        return QCoreApplication::translate("Scene::Type", "Dynamic");
    case Timeline:
        return QCoreApplication::translate("Scene::Type", "Timeline");
    default:
        return QString();
    }
}

void Scene::streamOut(OutStream& out) const
{
    TaggableObject::streamOut(out);
    Archive::writeValue(out, m_userObjectId);
    out << quint8(m_type);
    Archive::writeValue(out, m_location);
    out << quint32(m_content) << m_visible;
}

void Scene::streamIn(InStream& in)
{
    const Archive::ObjectId ownId = id;
    *this = Scene();
    id = ownId;
    if (in.version >= 612) {
        TaggableObject::streamIn(in);
        readOwnFields(in);
    } else {
        readOwnFields(in);
        TaggableObject::streamIn(in);
    }
    Archive::StreamDetail::checkElement(in);
}

void Scene::readOwnFields(InStream& in)
{
    Archive::readValue(in, m_userObjectId);
    quint8 type = 0;
    in >> type;
    m_type = type;
    Archive::readValue(in, m_location);
    quint32 content = 0;
    in >> content >> m_visible;
    m_content = content;
    Archive::StreamDetail::checkElement(in);
}

Scene* Scene::clone() const
{
    auto* copy = new Scene(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
