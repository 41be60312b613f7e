// The fixture library helper's list of the library's load errors, one card per error.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

class FixtureLibraryErrorItemDelegate;
class FixtureLibraryErrorsModel;

class FixtureLibraryErrorsPage : public HelperListPage
{
    Q_OBJECT

public:
    FixtureLibraryErrorsPage(QWidget* helper, FixtureLibraryErrorsModel* model);

    void retranslate() override;
    void updateStyle() override;

    FixtureLibraryErrorItemDelegate* delegate() const { return m_delegate; }

private:
    FixtureLibraryErrorsModel* m_model;
    FixtureLibraryErrorItemDelegate* m_delegate;
};
