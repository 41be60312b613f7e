// The help centre's first page: two large cards (browse the documentation, the walkthroughs) and,
// when a support e-mail address is configured, the contact line with a "mailto:" link to it.
// Without an address the contact line and link stay hidden, so nothing offers to contact anyone.
#pragma once

#include "widgets/util/helper/helper_page.h"

class CardButton;
class HelpCenterActions;
class QLabel;

class HelpCenterHomePage : public HelperPage
{
    Q_OBJECT

public:
    // The address starts as the build's support e-mail address.
    HelpCenterHomePage(QWidget* helper, HelpCenterActions& actions);

    void setSupportAddress(const QString& address);
    const QString& supportAddress() const { return m_supportAddress; }

    CardButton* browseCard() const { return m_browseCard; }
    CardButton* walkthroughsCard() const { return m_walkthroughsCard; }
    QLabel* contactLine() const { return m_contactLine; }
    QLabel* contactLink() const { return m_contactLink; }

    void retranslate() override;

    // The rich text of the contact link: the address percent-encoded in the target and
    // HTML-escaped in the visible text; empty for an empty address.
    static QString contactLinkText(const QString& address);

private:
    CardButton* m_browseCard;
    CardButton* m_walkthroughsCard;
    QLabel* m_contactLine;
    QLabel* m_contactLink;
    QString m_supportAddress;
};
