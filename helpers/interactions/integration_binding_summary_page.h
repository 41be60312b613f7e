// The interaction being created or edited as a vertical chain: the input card, the transform
// card (or the line that says why input and output cannot be joined) and the output card. A
// click on a card asks the interactions helper to open the matching choice; the page shows what
// the binding editor holds, changes nothing itself and is valid while the interaction is.
#pragma once

#include "widgets/util/helper/helper_page.h"

class CardButton;
class CardLabel;
class IntegrationBindingEditor;
class IntegrationTransformCardButton;
class QLabel;
class TovikTitleLabel;

class IntegrationBindingSummaryPage : public HelperPage
{
    Q_OBJECT

public:
    IntegrationBindingSummaryPage(QWidget* helper, IntegrationBindingEditor* editor);
    ~IntegrationBindingSummaryPage() override;

    void retranslate() override;
    bool isValid() const override;
    void updateStyle() override;
    void enter() override;

    TovikTitleLabel* title() const { return m_title; }
    CardButton* sourceCard() const { return m_sourceCard; }
    IntegrationTransformCardButton* transformCard() const { return m_transformCard; }
    CardLabel* errorLine() const { return m_errorLine; }
    CardButton* sinkCard() const { return m_sinkCard; }
    QLabel* lowerChevron() const { return m_lowerChevron; }

signals:
    void sourceClicked();
    void transformClicked();
    void editTransformClicked();
    void deleteTransformClicked();
    void sinkClicked();

private:
    void updateTitles();
    void updateSourceCard();
    void updateSinkCard();
    void onSourceChanged();
    void onSinkChanged();
    void updateTransformCard();
    void updateTransformEnabled();
    void onTransformCardClicked();

    IntegrationBindingEditor* m_editor;
    TovikTitleLabel* m_title;
    CardButton* m_sourceCard;
    IntegrationTransformCardButton* m_transformCard;
    CardLabel* m_errorLine;
    CardButton* m_sinkCard;
    QLabel* m_upperChevron;
    QLabel* m_lowerChevron;
};
