// The upload helper's warning when the controller runs this project and holds overrides not yet
// applied to it: an upload loses them. Next waits until "I understand" is ticked.
#pragma once

#include "widgets/util/helper/helper_page.h"

class NodeWatcher;
class QCheckBox;
class QLabel;
class TovikHeaderLabel;

class ConfirmRemoveOverridesPage : public HelperPage
{
    Q_OBJECT

public:
    ConfirmRemoveOverridesPage(QWidget* helper, NodeWatcher& watcher);
    ~ConfirmRemoveOverridesPage() override;

    void retranslate() override;
    bool isValid() const override;
    void enter() override;
    void updateStyle() override;

    QCheckBox* checkBox() const { return m_check; }
    QLabel* warningLabel() const { return m_label; }
    TovikHeaderLabel* header() const { return m_header; }

private:
    NodeWatcher& m_watcher;
    TovikHeaderLabel* m_header;
    QLabel* m_label;
    QCheckBox* m_check;
};
