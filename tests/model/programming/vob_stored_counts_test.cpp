// Counts stored in the second project model's streams reserve nothing ahead: a huge count with
// the data ending early fails at the end of the data, allocates nothing large and leaves the
// object as it was.
#include "model/programming/vob_password_store.h"
#include "model/programming/vob_playlist.h"
#include "model/programming/vob_project.h"
#include "model/programming/vob_project_view_state.h"

#include "support/address_space_limit.h"
#include "vob_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using VobTest::Bytes;
using VobTest::objectBytes;

namespace {

constexpr quint32 vobHugeCount = 0xFFFFFFF0u;

struct CountCase
{
    const char* what;
    std::function<std::unique_ptr<Archive::ObjectBase>()> make;
    quint16 version;
    QByteArray bytes;
};

QByteArray projectHead()
{
    return Bytes().text(QString()).uuid(QUuid()).uuid(QUuid()).u32(0).text(QString()).bytes();
}

QByteArray playlistHead()
{
    return Bytes().tag(441).u32(1).text(QString()).i8(0).u32(0).u8(0).u32(0).i32(0).bytes();
}

template <class T> std::function<std::unique_ptr<Archive::ObjectBase>()> maker()
{
    return [] { return std::unique_ptr<Archive::ObjectBase>(std::make_unique<T>()); };
}

} // namespace

TEST(VobStoredCountsTest, HugeCountsFailAtTheEndOfTheData)
{
    const std::vector<CountCase> cases = {
        {"project pair sets", maker<Vob::Project>(), 738,
         projectHead() + Bytes().block(8, vobHugeCount).u32(1).block(9, 0).bytes()},
        {"project pairs of one set", maker<Vob::Project>(), 738,
         projectHead() + Bytes().block(8, 1).u32(1).block(9, vobHugeCount).u32(1).u32(2).bytes()},
        {"project pair labels", maker<Vob::Project>(), 738,
         projectHead() + Bytes().block(8, 0).block(8, vobHugeCount).u32(1).u32(2).bytes()},
        {"project view values", maker<Vob::ProjectViewState>(), 738,
         Bytes().block(8, vobHugeCount).u16(1).i32(2).bytes()},
        {"store entries", maker<Vob::PasswordStore>(), 738,
         Bytes().block(8, vobHugeCount).tag(380).u8(1).text(QStringLiteral("S")).bytes()},
        {"password-only store entries", maker<Vob::PasswordStore>(), 366,
         Bytes().block(8, vobHugeCount).tag(380).u8(1).text(QStringLiteral("S")).bytes()},
        {"playlist slots", maker<Vob::Playlist>(), 738,
         playlistHead() + Bytes().block(6, vobHugeCount).tag(18).bytes()},
        {"playlist order", maker<Vob::Playlist>(), 738,
         playlistHead() + Bytes().block(6, 0).block(6, vobHugeCount).u32(0).bytes()},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Archive::ObjectBase> object = c.make();
        const QByteArray before = objectBytes(*object);
        const TestSupport::AddressSpaceLimit limit(rlim_t(64) << 20);
        std::string error = "no exception";
        try {
            VobTest::readBytes(c.bytes, c.version, [&](InStream& in) { object->streamIn(in); });
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "Error reading from file");
        EXPECT_EQ(objectBytes(*object), before);
    }
}
