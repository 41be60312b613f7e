// The working fixture page configuration of the touch station configuration: which page
// templates each space or group shows, with their option bits. Owned by the page model
// coordinator; the fixture page tree and property model read it and follow its changes.
#pragma once

#include "model/interface/page_meta_types.h"
#include "model/interface/page_set.h"

#include <QObject>

#include <map>

class ActiveFixturePageTemplates : public QObject
{
    Q_OBJECT
public:
    using OptionBits = std::map<Touch::PageTemplateType, Touch::PageTemplateOptionFlags>;

    explicit ActiveFixturePageTemplates(QObject* parent = nullptr);

    const PageSet::FixturePages& pageTemplates() const { return m_pages; }
    void setPageTemplates(const PageSet::FixturePages& pages);

    Touch::PageTemplateTypes activePageTemplates(const Touch::FixturePageKey& key) const;
    // An element for each fixture template; 0 where the key does not show it.
    OptionBits pageTemplateOptions(const Touch::FixturePageKey& key) const;

    void setPageTemplateActive(const Touch::FixturePageKeys& keys, Touch::PageTemplateType type,
                               bool active);
    void setPageTemplateActive(const Touch::FixturePageKey& key, Touch::PageTemplateType type,
                               bool active);
    // Keys that do not show the template are left alone.
    void setPageTemplateOption(const Touch::FixturePageKeys& keys, Touch::PageTemplateType type,
                               Touch::PageTemplateOption flag, bool on);
    void setPageTemplateOption(const Touch::FixturePageKey& key, Touch::PageTemplateType type,
                               Touch::PageTemplateOption flag, bool on);

signals:
    void pageTemplatesChanged(const Touch::FixturePageKeys& keys);

private:
    bool changeActive(const Touch::FixturePageKey& key, Touch::PageTemplateType type, bool active);
    bool changeOption(const Touch::FixturePageKey& key, Touch::PageTemplateType type,
                      Touch::PageTemplateOption flag, bool on);

    PageSet::FixturePages m_pages;
};

Q_DECLARE_METATYPE(Touch::FixturePageKeys)
