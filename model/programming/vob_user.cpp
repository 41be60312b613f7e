#include "model/programming/vob_user.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_iterator.h"
#include "archive/out_stream.h"

#include <QCoreApplication>

namespace {

const Archive::ModelFactoryRegistrar
    vobUserRegistrar(Vob::User::staticTypeCode(),
                     &Archive::newInstance<Vob::User, Archive::ObjectBase>);

constexpr quint16 vobUserFirstCredential = 189;

bool hasUserArray(int dbId)
{
    return Archive::getArray(getArrayIdForType<Vob::User>(), dbId) != nullptr;
}

} // namespace

namespace Vob {

QString User::displayName(std::uint32_t id, int dbId)
{
    if (id == Archive::INVALID_OBJECT || !hasUserArray(dbId))
        return QString();
    const auto user = Archive::ConstObjectPtr<User>::find(id, dbId);
    if (!user)
        return QString();
    if (!user->name().isEmpty())
        return user->name();
    return QCoreApplication::translate("QObject", "User") + QLatin1Char(' ') +
           QString::number(user->number());
}

std::uint32_t User::countAtLevelZero(int dbId)
{
    if (!hasUserArray(dbId))
        return 0;
    std::uint32_t count = 0;
    Archive::ObjectIterator<User> users(dbId);
    while (users.next()) {
        if (users.get()->level() == 0)
            ++count;
    }
    return count;
}

void User::streamIn(InStream& in)
{
    in >> m_name >> m_number >> m_level;
    if (in.version >= vobUserFirstCredential) {
        in >> m_credential;
    } else {
        QString dropped;
        in >> dropped;
        m_credential.clear();
    }
    in.throwIfFailed();
}

void User::streamOut(OutStream& out) const
{
    out << m_name << m_number << m_level << m_credential;
}

User* User::clone() const
{
    auto* copy = new User(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
