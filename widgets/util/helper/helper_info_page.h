// A page that only informs: a header whose title and description lines show only when they
// have a text, over empty room.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QString>

class TovikHeaderLabel;

class HelperInfoPage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperInfoPage(QWidget* helper);
    ~HelperInfoPage() override;

    void setTitle(const QString& title);
    void setDescription(const QString& description);

private:
    TovikHeaderLabel* m_header = nullptr;
};
