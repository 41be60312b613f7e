// A reusable run of helper pages that other parts of the application add to any helper: the
// module registers its pages under keys of its own and the helper hands out negative page ids.
#pragma once

#include "widgets/util/helper/helper_menu_page_entry.h"
#include "widgets/util/helper/helper_types.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>

class HelperPage;
class HelperWidget;

class HelperModule : public QObject
{
    Q_OBJECT

public:
    explicit HelperModule(HelperWidget* helper, QObject* parent = nullptr);

    HelperWidget* helper() const;

    // Registers page with the helper under the next module id and remembers it under key.
    HelperPageId addPage(int key, HelperPage* page);
    std::optional<HelperPageId> pageId(int key) const;

    // False for a key the module does not hold.
    bool showPage(int key);
    bool goBackToPage(int key);

    QVariant execMessage(const QString& title, const QString& text,
                         const QList<HelperMenuPageEntry>& buttons) const;
    void execNotice(const QString& title, const QString& text, const QString& buttonText) const;

private:
    QPointer<HelperWidget> m_helper;
    std::map<int, HelperPageId> m_pageIds;
};
