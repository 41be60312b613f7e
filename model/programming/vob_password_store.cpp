#include "model/programming/vob_password_store.h"

#include "archive/model_factory_registrar.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobPasswordStoreRegistrar(Vob::PasswordStore::staticTypeCode(),
                              &Archive::newInstance<Vob::PasswordStore, Archive::ObjectBase>);

constexpr quint16 vobStoreFirstUserNames = 367;

} // namespace

namespace Vob {

Credentials PasswordStore::credentials(const NodeKey& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? Credentials() : found->second;
}

void PasswordStore::setCredentials(const NodeKey& key, const Credentials& credentials)
{
    m_entries[key] = credentials;
}

void PasswordStore::streamIn(InStream& in)
{
    if (in.version < vobStoreFirstUserNames) {
        readPasswordsOnly(in);
        return;
    }
    // A key that occurs twice keeps its later credentials.
    Entries entries;
    Archive::readValue(in, entries);
    m_entries = std::move(entries);
}

void PasswordStore::readPasswordsOnly(InStream& in)
{
    std::map<NodeKey, QString> passwords;
    Archive::readValue(in, passwords);
    for (const auto& entry : passwords)
        m_entries.emplace(entry.first, Credentials(QStringLiteral("admin"), entry.second));
}

void PasswordStore::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_entries);
}

PasswordStore* PasswordStore::clone() const
{
    auto* copy = new PasswordStore(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
