#include "model/programming/vob_project.h"

#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobProjectRegistrar(Vob::Project::staticTypeCode(),
                        &Archive::newInstance<Vob::Project, Archive::ObjectBase>);

// Pairs inside the project's tables are two bare u32 values, without a pair block.
Vob::Project::IdPair readIdPair(InStream& in)
{
    Vob::Project::IdPair pair;
    in >> pair.first >> pair.second;
    Archive::StreamDetail::checkElement(in);
    return pair;
}

void writeIdPair(OutStream& out, const Vob::Project::IdPair& pair)
{
    out << pair.first << pair.second;
}

std::set<Vob::Project::IdPair> readIdPairSet(InStream& in)
{
    std::set<Vob::Project::IdPair> pairs;
    in.readOpeningTag(Archive::Codes::Set);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i)
        pairs.insert(readIdPair(in));
    in.readClosingTag(Archive::Codes::Set);
    return pairs;
}

} // namespace

namespace Vob {

QString Project::label(std::uint32_t first, std::uint32_t second) const
{
    const auto found = m_pairLabels.find(IdPair(first, second));
    return found == m_pairLabels.end() ? QString() : found->second;
}

void Project::setLabel(std::uint32_t first, std::uint32_t second, const QString& text)
{
    m_pairLabels[IdPair(first, second)] = text;
}

QString Project::nameForId(std::uint32_t id)
{
    if (id == Archive::INVALID_OBJECT || !Archive::getArray(getArrayIdForType<Project>()))
        return QString();
    const auto project = Archive::ConstObjectPtr<Project>::find(id);
    return project ? project->name() : QString();
}

void Project::streamIn(InStream& in)
{
    in >> m_text >> m_uuid >> m_secondUuid >> m_value >> m_name;
    in.throwIfFailed();

    PairSets sets;
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 setCount = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < setCount; ++i) {
        std::uint32_t key = 0;
        in >> key;
        Archive::StreamDetail::checkElement(in);
        sets[key] = readIdPairSet(in);
    }
    in.readClosingTag(Archive::Codes::Map);

    PairLabels labels;
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 labelCount = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < labelCount; ++i) {
        const IdPair pair = readIdPair(in);
        QString text;
        in >> text;
        Archive::StreamDetail::checkElement(in);
        labels[pair] = text;
    }
    in.readClosingTag(Archive::Codes::Map);

    m_pairSets = std::move(sets);
    m_pairLabels = std::move(labels);
}

void Project::streamOut(OutStream& out) const
{
    out << m_text << m_uuid << m_secondUuid << m_value << m_name;
    out.writeOpeningTag(Archive::Codes::Map, true);
    out << static_cast<quint32>(m_pairSets.size());
    for (const auto& entry : m_pairSets) {
        out << entry.first;
        out.writeOpeningTag(Archive::Codes::Set, true);
        out << static_cast<quint32>(entry.second.size());
        for (const IdPair& pair : entry.second)
            writeIdPair(out, pair);
        out.writeClosingTag(Archive::Codes::Set);
    }
    out.writeClosingTag(Archive::Codes::Map);
    out.writeOpeningTag(Archive::Codes::Map, true);
    out << static_cast<quint32>(m_pairLabels.size());
    for (const auto& entry : m_pairLabels) {
        writeIdPair(out, entry.first);
        out << entry.second;
    }
    out.writeClosingTag(Archive::Codes::Map);
}

Project* Project::clone() const
{
    auto* copy = new Project(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
