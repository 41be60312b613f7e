// The content of the calendar page's Edit popover for an occurrence of a series: card buttons
// that say whether the edit applies to the whole series or to this occurrence only. The page
// connects the actions.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QAction;

class EditEventWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit EditEventWidget(QWidget* parent = nullptr);

    QAction* editAllAction() const { return m_editAll; }
    QAction* editThisAction() const { return m_editThis; }

    void retranslate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* m_editAll;
    QAction* m_editThis;
};
