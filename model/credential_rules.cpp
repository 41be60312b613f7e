#include "model/credential_rules.h"

#include <QCoreApplication>

namespace Pendax {

namespace {
constexpr int maximumUserNameBytes = 28;
constexpr int minimumPasswordLength = 6;
} // namespace

int checkUserName(const QString& name)
{
    if (name.toUtf8().size() > maximumUserNameBytes)
        return UserNameTooLong;
    if (name.isEmpty())
        return UserNameEmpty;
    return UserNameAcceptable;
}

bool isPasswordLongEnough(const QString& password)
{
    return password.size() >= minimumPasswordLength;
}

QString passwordRequirementText()
{
    return QCoreApplication::translate("Pendax",
                                       "The password must be at least 6 characters long.");
}

} // namespace Pendax
