// A project of the kind table with its four root folders and a resource manager of its own,
// for the tests of media clips, object folders and static scenes.
#pragma once

#include "operations_project.h"

#include "support/test_files.h"

#include "model/media_clip.h"
#include "model/object_folder.h"

#include "zelkor_core/resource_manager.h"

#include <QTemporaryDir>

#include <vector>

namespace OperationsTest {

class FolderMembersTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_TRUE(temporary.isValid());
        edit([] {
            for (Archive::ObjectId id = 0; id < 4; ++id) {
                Archive::ObjectId folderId = id;
                Archive::addObject(28, folderId, Archive::ObjectPtr<ObjectFolder>::create());
            }
        });
    }

    QString mediaFile(const QString& name, const QByteArray& content)
    {
        return TestFiles::writeFile(temporary.path() + QLatin1Char('/') + name, content);
    }
    std::int32_t mediaUses(const QUuid& key) const
    {
        const ResourceRecord* record = resources.record(key);
        return record ? record->useCounts[2] : -1;
    }
    std::vector<Archive::ObjectTag> itemsOf(Archive::ObjectId folderId)
    {
        return Archive::ConstObjectPtr<ObjectFolder>::findCurrent(folderId)->items();
    }
    std::vector<std::uint32_t> childrenOf(Archive::ObjectId folderId)
    {
        return Archive::ConstObjectPtr<ObjectFolder>::findCurrent(folderId)->childIds();
    }

    QTemporaryDir temporary;
    ResourceManager resources;
};

inline Archive::ObjectTag memberKey(std::uint32_t arrayId, std::uint32_t id)
{
    return Archive::ObjectTag(0, arrayId, id);
}

} // namespace OperationsTest
