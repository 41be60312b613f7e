#include "model/dali_scene.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>

namespace {

const Archive::ModelFactoryRegistrar
    daliSceneRegistrar(DaliScene::staticTypeCode(),
                       &Archive::newInstance<DaliScene, Archive::ObjectBase>);

} // namespace

void DaliScene::setName(const QString& name)
{
    m_name = name;
    m_name.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

std::uint8_t DaliScene::level(std::uint32_t fixtureId) const
{
    const auto found = m_levels.find(fixtureId);
    return found == m_levels.end() ? noLevel : found->second;
}

void DaliScene::streamIn(InStream& in)
{
    QString name;
    in >> name;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, m_levels);
    m_name = name;
}

void DaliScene::streamOut(OutStream& out) const
{
    out << m_name;
    Archive::writeValue(out, m_levels);
}

DaliScene* DaliScene::clone() const
{
    auto* copy = new DaliScene(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
