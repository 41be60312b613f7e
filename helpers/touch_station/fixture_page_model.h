// The spaces and groups below the stations' space as a tree (under each space its groups by
// number, then its child spaces by number), each row with the fixture page templates the working
// configuration shows for it. The touch station configuration selects page owners in it.
#pragma once

#include "model/interface/fixture_page_key.h"

#include <QStandardItemModel>

#include <map>

class ActiveFixturePageTemplates;
class TovikAppEngine;

class FixturePageModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, TemplatesRole, TemplateNamesRole };

    FixturePageModel(ActiveFixturePageTemplates* activeTemplates, TovikAppEngine& engine,
                     QObject* parent = nullptr);

    // -1 leaves the tree empty.
    void setRootSpace(std::uint32_t spaceId);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    void onPageTemplatesChanged(const Touch::FixturePageKeys& keys);

private:
    void addSpace(std::uint32_t spaceId, QStandardItem* parent);
    QStandardItem* addOwner(const Touch::FixturePageKey& key, const QString& text,
                            QStandardItem* parent);

    std::map<Touch::FixturePageKey, QStandardItem*> m_itemsByKey;
    TovikAppEngine& m_engine;
    ActiveFixturePageTemplates* m_activeTemplates;
};
