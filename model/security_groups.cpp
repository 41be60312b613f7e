#include "model/security_groups.h"

#include <QObject>
#include <QStringList>

QString permissionsText(SecurityGroups groups)
{
    QStringList names;
    if (groups.testFlag(SecurityGroup::Admin))
        names << QObject::tr("Admin");
    if (groups.testFlag(SecurityGroup::Status))
        names << QObject::tr("Status");
    if (groups.testFlag(SecurityGroup::Control))
        names << QObject::tr("Control");
    if (names.isEmpty())
        return QObject::tr("No permissions");
    return names.join(QStringLiteral(", "));
}
