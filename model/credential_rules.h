// The length rules of the user names and passwords that the application lets the user set, and
// the user text that states the password rule; every field that asks for one applies these.
#pragma once

#include <QString>

namespace Pendax {

enum UserNameCheck { UserNameAcceptable = 0, UserNameTooLong = 1, UserNameEmpty = 2 };

// At most 28 bytes in UTF-8 (tested first), and not empty; any characters.
int checkUserName(const QString& name);
// At least 6 UTF-16 code units; no maximum and no rule on the kinds of characters.
bool isPasswordLongEnough(const QString& password);
// "The password must be at least 6 characters long." (context "Pendax").
QString passwordRequirementText();

} // namespace Pendax
