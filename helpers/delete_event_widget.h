// The content of the calendar page's Delete popover for an occurrence of a series: card buttons
// for deleting the whole series, this occurrence, or it and all later ones. An event generated
// from tag rules may only lose single occurrences; the other two buttons are disabled and
// explain why in their tool tips.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class CardButton;
class QAction;

class DeleteEventWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit DeleteEventWidget(QWidget* parent = nullptr);

    QAction* deleteAllAction() const { return m_deleteAll; }
    QAction* deleteThisAction() const { return m_deleteThis; }
    QAction* deleteFutureAction() const { return m_deleteFuture; }
    bool isGeneratedFromTagRules() const { return m_generatedFromTagRules; }

    void setGeneratedFromTagRules(bool generated);
    void updateToolTips();
    void retranslate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_generatedFromTagRules = false;
    QAction* m_deleteAll;
    QAction* m_deleteThis;
    QAction* m_deleteFuture;
    CardButton* m_deleteThisButton = nullptr;
};
