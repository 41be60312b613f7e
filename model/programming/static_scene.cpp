#include "model/programming/static_scene.h"

#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    staticSceneRegistrar(StaticScene::staticTypeCode(),
                         &Archive::newInstance<StaticScene, Archive::ObjectBase>);

} // namespace

StaticScene::StaticScene()
{
    m_look.fadeTime = 0;
}

void StaticScene::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << quint32(m_secondNumber) << qint16(m_thirdNumber);
    Archive::writeValue(out, m_look);
    out << m_recordable;
}

void StaticScene::streamIn(InStream& in)
{
    const Archive::ObjectId ownId = id;
    *this = StaticScene();
    id = ownId;
    const quint16 v = in.version;
    if (v < 300) {
        QString name;
        quint16 number = 0;
        in >> name >> number;
        m_userObjectId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_userObjectId);
    }
    quint32 word = 0;
    if (v < 11) {
        in >> word;
    } else {
        in >> word;
        m_secondNumber = word;
        if (v >= 377)
            in >> m_thirdNumber;
        if (v <= 18)
            in >> word;
    }
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, m_look);
    if (v >= 92 && v <= 501)
        readLegacyDaliValues(in);
    if (v <= 183) {
        in >> m_look.skewSteps >> m_look.skewGroupSize;
    }
    if (v >= 300)
        in >> m_recordable;
    Archive::StreamDetail::checkElement(in);
}

void StaticScene::readLegacyDaliValues(InStream& in)
{
    std::map<std::uint32_t, DaliEl> values;
    Archive::readValue(in, values);
    if (const auto legacy = LegacyStreamedData::fromStream(in))
        legacy->staticSceneDaliValues[LegacyStreamedData::objectIdOf(in)] = std::move(values);
}

StaticScene* StaticScene::clone() const
{
    auto* copy = new StaticScene(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
