// The display-settings edit of a remote device: what an apply sends and when, what a failed or
// successful apply leaves behind, the key change that closes an edit, and an editor deleted or
// pointed elsewhere while its send waits.
#include "network/remote_device_editor.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

const NodeKey station(111, QStringLiteral("TS-0042"));

DisplaySettings sampleSettings()
{
    DisplaySettings settings;
    settings.orientation = 1;
    settings.normalBrightness = 200;
    settings.inactiveBrightness = 40;
    settings.inactiveTimeout = 300;
    settings.offTimeout = 0x1234;
    return settings;
}

// Records every send and answers with the next scripted result (0 once the script is used up).
class RecordingSend
{
public:
    struct Call
    {
        NodeKey key;
        DisplaySettings settings;
    };

    RemoteDeviceEditor::SendDisplaySettings callable()
    {
        return [this](const NodeKey& key, const DisplaySettings& settings) {
            calls.push_back({key, settings});
            if (during)
                during();
            if (answers.empty())
                return 0;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
    }

    std::vector<int> answers;
    std::vector<Call> calls;
    std::function<void()> during;
};

class RemoteDeviceEditorTest : public ::testing::Test
{
protected:
    RemoteDeviceEditorTest() : editor(send.callable()) { editor.setNodeKey(station); }

    // Opens an edit, writes the sample settings into it and applies it.
    bool applySampleEdit()
    {
        editor.beginDisplayEdit();
        editor.pendingDisplaySettings() = sampleSettings();
        return editor.applyDisplayEdit();
    }

    // Makes the sample settings the current ones through one successful apply.
    void applySample()
    {
        ASSERT_TRUE(applySampleEdit());
        send.calls.clear();
    }

    RecordingSend send;
    RemoteDeviceEditor editor;
};

} // namespace

TEST_F(RemoteDeviceEditorTest, AChangeChangedBackSendsNothing)
{
    applySample();
    editor.beginDisplayEdit();
    EXPECT_EQ(editor.pendingDisplaySettings(), sampleSettings());
    EXPECT_FALSE(editor.isDisplayEditModified());
    editor.pendingDisplaySettings().offTimeout = 5;
    EXPECT_TRUE(editor.isDisplayEditModified());
    editor.pendingDisplaySettings().offTimeout = sampleSettings().offTimeout;
    EXPECT_FALSE(editor.isDisplayEditModified());
    EXPECT_TRUE(editor.applyDisplayEdit());
    EXPECT_TRUE(send.calls.empty());
}

TEST_F(RemoteDeviceEditorTest, WithoutAnOpenEditNothingIsSent)
{
    editor.pendingDisplaySettings() = sampleSettings();
    EXPECT_FALSE(editor.isDisplayEditModified());
    EXPECT_TRUE(editor.applyDisplayEdit());
    EXPECT_TRUE(send.calls.empty());
    EXPECT_EQ(editor.displaySettings(), DisplaySettings());
}

TEST_F(RemoteDeviceEditorTest, SuccessMakesThePendingSettingsCurrent)
{
    QSignalSpy changed(&editor, &NodeWatcher::nodeChanged);
    EXPECT_TRUE(applySampleEdit());
    ASSERT_EQ(send.calls.size(), 1u);
    EXPECT_EQ(send.calls[0].key, station);
    EXPECT_EQ(send.calls[0].settings, sampleSettings());
    EXPECT_EQ(editor.displaySettings(), sampleSettings());
    EXPECT_FALSE(editor.isDisplayEditModified());
    EXPECT_EQ(changed.count(), 1);
    // The edit is closed: another apply sends nothing.
    editor.pendingDisplaySettings().normalBrightness = 1;
    EXPECT_TRUE(editor.applyDisplayEdit());
    EXPECT_EQ(send.calls.size(), 1u);
}

TEST_F(RemoteDeviceEditorTest, EveryNonZeroAnswerIsAFailureThatKeepsTheEdit)
{
    // 1: not in the node list, not logged in, busy, or no answer within 3000 ms; others: the
    // device's own status.
    for (int answer : {1, 2, -1, 63}) {
        SCOPED_TRACE(answer);
        applySample();
        QSignalSpy changed(&editor, &NodeWatcher::nodeChanged);
        editor.beginDisplayEdit();
        editor.pendingDisplaySettings().inactiveBrightness = 10;
        DisplaySettings wanted = sampleSettings();
        wanted.inactiveBrightness = 10;

        send.answers = {answer};
        EXPECT_FALSE(editor.applyDisplayEdit());
        EXPECT_TRUE(editor.isDisplayEditModified());
        EXPECT_EQ(editor.pendingDisplaySettings(), wanted);
        EXPECT_EQ(editor.displaySettings(), sampleSettings());
        EXPECT_EQ(changed.count(), 0);

        // Trying again sends the same settings.
        EXPECT_TRUE(editor.applyDisplayEdit());
        ASSERT_EQ(send.calls.size(), 2u);
        EXPECT_EQ(send.calls[1].settings, send.calls[0].settings);
        EXPECT_EQ(send.calls[1].settings, wanted);
        EXPECT_EQ(editor.displaySettings(), wanted);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(RemoteDeviceEditorTest, CancelAfterAFailureKeepsTheCurrentSettings)
{
    applySample();
    editor.beginDisplayEdit();
    editor.pendingDisplaySettings().orientation = 0;
    send.answers = {1};
    EXPECT_FALSE(editor.applyDisplayEdit());
    editor.cancelDisplayEdit();
    EXPECT_FALSE(editor.isDisplayEditModified());
    EXPECT_EQ(editor.displaySettings(), sampleSettings());
    EXPECT_TRUE(editor.applyDisplayEdit());
    EXPECT_EQ(send.calls.size(), 1u);
}

TEST(RemoteDeviceEditorSendTest, WithoutASendAnApplyFails)
{
    RemoteDeviceEditor editor(nullptr);
    editor.setNodeKey(station);
    editor.beginDisplayEdit();
    editor.pendingDisplaySettings().normalBrightness = 9;
    EXPECT_FALSE(editor.applyDisplayEdit());
    EXPECT_TRUE(editor.isDisplayEditModified());
    EXPECT_EQ(editor.displaySettings(), DisplaySettings());
}

TEST_F(RemoteDeviceEditorTest, FollowingAnotherNodeClosesTheEdit)
{
    applySample();
    editor.beginDisplayEdit();
    editor.pendingDisplaySettings().normalBrightness = 90;
    QSignalSpy keys(&editor, &NodeWatcher::nodeKeyChanged);
    QSignalSpy changed(&editor, &NodeWatcher::nodeChanged);

    editor.setNodeKey(station);
    EXPECT_EQ(keys.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(editor.isDisplayEditModified());

    const NodeKey other(112, QStringLiteral("TS-0043"));
    editor.setNodeKey(other);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).value<NodeKey>(), other);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor.nodeKey(), other);
    EXPECT_FALSE(editor.isDisplayEditModified());
    EXPECT_EQ(editor.displaySettings(), DisplaySettings());
    EXPECT_TRUE(editor.applyDisplayEdit());
    EXPECT_TRUE(send.calls.empty());
}

TEST_F(RemoteDeviceEditorTest, AKeyChangeDuringTheSendLeavesTheNewNodeAlone)
{
    const NodeKey other(112, QStringLiteral("TS-0043"));
    send.during = [&] { editor.setNodeKey(other); };
    QSignalSpy changed(&editor, &NodeWatcher::nodeChanged);
    EXPECT_TRUE(applySampleEdit());
    ASSERT_EQ(send.calls.size(), 1u);
    EXPECT_EQ(send.calls[0].key, station);
    EXPECT_EQ(editor.displaySettings(), DisplaySettings());
    EXPECT_FALSE(editor.isDisplayEditModified());
    // Only the key change's own signal.
    EXPECT_EQ(changed.count(), 1);
}

TEST(RemoteDeviceEditorSendTest, AnEditorDeletedDuringTheSendIsNotTouched)
{
    RecordingSend send;
    auto* editor = new RemoteDeviceEditor(send.callable());
    const QPointer<RemoteDeviceEditor> watched(editor);
    send.during = [&] { delete editor; };
    editor->setNodeKey(station);
    editor->beginDisplayEdit();
    editor->pendingDisplaySettings() = sampleSettings();
    EXPECT_TRUE(editor->applyDisplayEdit());
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(send.calls.size(), 1u);
}
