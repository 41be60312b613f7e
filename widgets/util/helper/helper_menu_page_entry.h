// One option of a menu page and one button of a helper's message overlay; known to users as
// HelperMenuPage::Entry. Styles: 0 plain, 1 highlighted card (menu pages), 2 accept, 3 reject,
// 4 destructive (overlay buttons).
#pragma once

#include <QString>
#include <QVariant>

struct HelperMenuPageEntry
{
    QString text;
    QString description;
    int style = 0;
    QVariant value;
};
