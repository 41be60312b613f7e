#include "io_modules/io_m_network_policy.h"

#include "io_modules/io_m_lua_utils.h"
#include "model/io_m_instance.h"
#include "model/io_m_trigger_data.h"
#include "model/io_module.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"
#include "protocols/network_scope.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace {

// A text names the host it is (trimmed) and the host of the URL it reads as.
void addNamedHosts(const QVariant& value, QSet<QString>& hosts)
{
    if (value.userType() == qMetaTypeId<IoMLuaUtils::PropertyMap>()) {
        for (const auto& entry : value.value<IoMLuaUtils::PropertyMap>())
            addNamedHosts(entry.second, hosts);
        return;
    }
    if (value.userType() == QMetaType::QVariantList) {
        for (const QVariant& item : value.toList())
            addNamedHosts(item, hosts);
        return;
    }
    if (value.userType() != QMetaType::QString)
        return;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return;
    hosts.insert(text.toLower());
    // "host:port" and "host/path" read as a URL without a scheme.
    for (const QString& form : {text, QStringLiteral("//") + text}) {
        const QUrl url(form, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty())
            hosts.insert(url.host().toLower());
        if (text.contains(QLatin1String("://")))
            break;
    }
}

void addPropertyHosts(const std::map<QString, QVariant>& properties, QSet<QString>& hosts)
{
    for (const auto& entry : properties)
        addNamedHosts(entry.second, hosts);
}

template <class T>
void addTemplateHosts(const IoModule& module, std::uint32_t kind, QSet<QString>& hosts)
{
    for (Archive::ObjectIterator<T> it; it.next();) {
        const std::shared_ptr<IoMTriggerData>& data = it.get()->data().ioModuleData();
        if (data && module.templateIndex(IoMTypeKey(kind, data->typeId)) != 0xFFFF)
            addPropertyHosts(data->propertyValues, hosts);
    }
}

// A host in its canonical form, so that every spelling of one host names it: "[::1]" and "::1",
// any letter case, a trailing dot and the Unicode and ASCII forms of an international name.
QString policyHostKey(const QString& host)
{
    QString key = host.trimmed();
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']')))
        key = key.mid(1, key.size() - 2);
    if (key.endsWith(QLatin1Char('.')) && key.size() > 1)
        key.chop(1);
    const QByteArray ascii = QUrl::toAce(key);
    if (!ascii.isEmpty())
        key = QString::fromLatin1(ascii);
    return key.toLower();
}

} // namespace

bool IoMNetworkPolicy::allows(std::uint32_t moduleId, const QString& host)
{
    const QString key = policyHostKey(host);
    return !key.isEmpty() && NetworkScope::allowsHost(key) && names(moduleId, key);
}

bool IoMNetworkPolicy::allowsGroup(std::uint32_t moduleId, const QString& group)
{
    const QString key = policyHostKey(group);
    return !key.isEmpty() && names(moduleId, key);
}

bool IoMNetworkPolicy::names(std::uint32_t moduleId, const QString& key)
{
    auto found = m_hosts.find(moduleId);
    if (found == m_hosts.end())
        found = m_hosts.emplace(moduleId, namedHosts(moduleId)).first;
    return found->second.contains(key);
}

void IoMNetworkPolicy::clear()
{
    m_hosts.clear();
}

QSet<QString> IoMNetworkPolicy::namedHosts(std::uint32_t moduleId)
{
    QSet<QString> hosts;
    const auto module = Archive::ConstObjectPtr<IoModule>::find(moduleId);
    if (!module)
        return hosts;
    addPropertyHosts(module->propertyValues(), hosts);
    for (Archive::ObjectIterator<IoMInstance> it; it.next();)
        if (it.get()->moduleId() == moduleId)
            addPropertyHosts(it.get()->propertyValues(), hosts);
    addTemplateHosts<Trigger>(*module, 16, hosts);
    addTemplateHosts<TriggerCondition>(*module, 17, hosts);
    addTemplateHosts<TriggerAction>(*module, 18, hosts);
    QSet<QString> keys;
    for (const QString& host : hosts)
        keys.insert(policyHostKey(host));
    return keys;
}

QString IoMNetworkPolicy::refusalText(const QString& host)
{
    return QCoreApplication::translate("QObject", "Host %1 is not set in the module's properties")
        .arg(host);
}
