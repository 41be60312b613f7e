// "Which tags will select the active skin?": the tag sets of the tagged skins model; a click on
// an enabled one asks the helper to link skins to its tags.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include "archive/object_base.h"

class TagSetDelegate;
class ThemeModelCoordinator;

class SelectTagsetPage : public HelperListPage
{
    Q_OBJECT
public:
    SelectTagsetPage(QWidget* helper, ThemeModelCoordinator* coordinator);

    void retranslate() override;

signals:
    void tagSetPressed(Archive::ObjectId tagSetId);

private:
    void onClicked(const QModelIndex& index);

    ThemeModelCoordinator* m_coordinator;
    TagSetDelegate* m_delegate;
};
