#include "model/dali_group.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>

namespace {

const Archive::ModelFactoryRegistrar daliGroupRegistrar(DaliGroup::staticTypeCode(),
                                                        &Archive::newInstance<DaliGroup>);

} // namespace

void DaliGroup::setName(const QString& name)
{
    m_name = name;
    m_name.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool DaliGroup::hasMember(int shortAddress) const
{
    return shortAddress >= 0 && shortAddress < int(m_members.size()) &&
           m_members.test(std::size_t(shortAddress));
}

void DaliGroup::setMember(int shortAddress, bool member)
{
    if (shortAddress >= 0 && shortAddress < int(m_members.size()))
        m_members.set(std::size_t(shortAddress), member);
}

void DaliGroup::write(OutStream& out) const
{
    out << m_name;
    Archive::writeValue(out, m_members);
}

void DaliGroup::read(InStream& in)
{
    QString name;
    in >> name;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, m_members);
    Archive::StreamDetail::checkElement(in);
    m_name = name;
}
