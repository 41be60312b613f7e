// A page of option cards under a header: each card offers one value, and clicking it emits
// activated with that value.
#pragma once

#include "widgets/util/helper/helper_menu_page_entry.h"
#include "widgets/util/helper/helper_page.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class CardButton;
class QVBoxLayout;
class SemiScrollArea;
class TovikHeaderLabel;

class HelperMenuPage : public HelperPage
{
    Q_OBJECT

public:
    using Entry = HelperMenuPageEntry;

    explicit HelperMenuPage(QWidget* helper);
    HelperMenuPage(QWidget* helper, std::unique_ptr<HelperUndoManager> undoManager);
    ~HelperMenuPage() override;

    void setTitle(const QString& title);
    void setDescription(const QString& description);

    // Replaces every card by the entries, in order.
    void setOptions(const QList<Entry>& entries);
    void clearOptions();
    void insertOption(int position, const Entry& entry);
    void appendOption(const Entry& entry);
    void addOption(const Entry& entry) { appendOption(entry); }

    // By value: the first option whose value equals; an unknown value changes nothing.
    void setOptionText(const QVariant& value, const QString& text);
    void setOptionDescription(const QVariant& value, const QString& description);
    void setOption(const QVariant& value, const QString& text, const QString& description);
    void setOptionEnabled(const QVariant& value, bool enabled);
    CardButton* optionButton(const QVariant& value) const;
    int optionCount() const { return static_cast<int>(m_options.size()); }

signals:
    void activated(QVariant value);

private:
    void build();
    void updateFocusProxy();

    TovikHeaderLabel* m_header = nullptr;
    SemiScrollArea* m_scrollArea = nullptr;
    QVBoxLayout* m_column = nullptr;
    std::vector<std::pair<CardButton*, QVariant>> m_options;
};
