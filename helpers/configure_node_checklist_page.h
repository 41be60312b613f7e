// The page that shows what a controller still needs before this application can use it:
// security initialised, network settings configured, firmware updated. One card per needed task,
// ticked once done; the card of the task that is due is highlighted while the controller is on
// the local network, and clicking it emits `activated` for the preparation module to run it.
// Offline, the page says so and no card reacts.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QIcon>

#include <array>
#include <cstdint>

class CardButton;
class NodeConfigurationChecklist;
class QLabel;
class TovikHeaderLabel;

class ConfigureNodeChecklistPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureNodeChecklistPage(QWidget* helper, NodeConfigurationChecklist& checklist);
    ~ConfigureNodeChecklistPage() override;

    // The card of a task bit (1 security, 2 network, 4 firmware); null for another bit.
    CardButton* card(std::uint32_t step) const;
    // Whether the card of a task is the highlighted one.
    bool isHighlighted(std::uint32_t step) const;
    QLabel* offlineLabel() const { return m_offline; }
    TovikHeaderLabel* header() const { return m_header; }
    const QIcon& pendingIcon() const { return m_pendingIcon; }
    const QIcon& doneIcon() const { return m_doneIcon; }

    bool isValid() const override;
    void retranslate() override;
    void updateStyle() override;

signals:
    void activated();

private:
    void loadIcons();
    void onChecklistChanged();
    void updateTexts();
    void updateCardTitles();
    void updateHighlight();
    void onCardClicked(std::uint32_t step);
    bool isPending(std::uint32_t step) const;

    NodeConfigurationChecklist& m_checklist;
    TovikHeaderLabel* m_header;
    std::array<CardButton*, 3> m_cards;
    std::array<QString, 3> m_details;
    std::uint32_t m_highlighted = 0;
    QLabel* m_offline;
    QIcon m_pendingIcon;
    QIcon m_doneIcon;
};
