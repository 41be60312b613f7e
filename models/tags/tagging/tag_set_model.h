// The tag sets and tags of the tagging grid: the application's tag model sorted, without hidden
// default tags and disabled tag sets, with the tagging display state on top. Re-reads the rows
// whose state the cache's hover, selection and tag changes touch.
#pragma once

#include <QObject>

class EnabledTagSetFilterModel;
class TagModel;
class TaggingProxyModel;

namespace Tagging {

class DisplayDataCache;
struct TagInstance;

class TagSetModel : public QObject
{
    Q_OBJECT
public:
    TagSetModel(DisplayDataCache* cache, TagModel* tagModel, QObject* parent = nullptr);
    ~TagSetModel() override;

    TaggingProxyModel* proxyModel() const { return m_proxy; }
    bool isEmpty() const;

private:
    void onHoveredTagChanged(std::uint32_t oldTag, std::uint32_t newTag);
    void onTagsChanged(const TagInstance& instance);
    void notifyTag(std::uint32_t tagId);
    void notifyAllRows();

    DisplayDataCache* m_cache;
    EnabledTagSetFilterModel* m_mapper;
    TaggingProxyModel* m_proxy;
};

} // namespace Tagging
