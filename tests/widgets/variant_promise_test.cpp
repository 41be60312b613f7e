// Promises fed by an overlay dialog: repeated finishes, ownership of the dialog through the
// future, a dialog deleted elsewhere, and a promise that no shared pointer owns.
#include "widgets/future_variant.h"
#include "widgets/future_variant_promise.h"
#include "widgets/overlay_dialog_variant_promise.h"
#include "widgets/tovik_overlay_dialog.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace variant_promise_test {

class VariantPromiseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // As the helper framework does it: the future holds the only reference to the promise.
    FutureVariant* showNonBlocking(TovikOverlayDialog* dialog)
    {
        dialog->show();
        auto promise = std::make_shared<OverlayDialogVariantPromise>(dialog);
        return promise->future();
    }

    QWidget window;
};

TEST_F(VariantPromiseTest, EveryFinishResolvesAgain)
{
    QPointer<TovikOverlayDialog> dialog = new TovikOverlayDialog(&window);
    FutureVariant* future = showNonBlocking(dialog);
    ASSERT_NE(future, nullptr);
    QSignalSpy ready(future, &FutureVariant::variantReady);
    dialog->done(QVariant("first"));
    dialog->show();
    dialog->reject();
    ASSERT_EQ(ready.count(), 2);
    EXPECT_EQ(ready.at(0).at(0).value<QVariant>(), QVariant("first"));
    EXPECT_FALSE(ready.at(1).at(0).value<QVariant>().isValid());
    delete future;
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(VariantPromiseTest, DeletingTheFutureDeletesTheOpenDialog)
{
    QPointer<TovikOverlayDialog> dialog = new TovikOverlayDialog(&window);
    FutureVariant* future = showNonBlocking(dialog);
    ASSERT_TRUE(dialog->isVisible());
    delete future;
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(VariantPromiseTest, ListenerMayDeleteTheFutureOnTheAnswer)
{
    // Deleting the future takes the promise and the dialog with it while the dialog is still
    // finishing; the listener's value must outlive them.
    QPointer<TovikOverlayDialog> dialog = new TovikOverlayDialog(&window);
    FutureVariant* future = showNonBlocking(dialog);
    QVariant answer;
    QObject::connect(future, &FutureVariant::variantReady, [&](const QVariant& value) {
        delete future;
        future = nullptr;
        answer = value;
    });
    dialog->done(QVariant(QStringLiteral("kept")));
    EXPECT_EQ(answer, QVariant(QStringLiteral("kept")));
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(future, nullptr);
}

TEST_F(VariantPromiseTest, DialogDeletedElsewhereLeavesThePromiseUnresolved)
{
    auto* dialog = new TovikOverlayDialog(&window);
    FutureVariant* future = showNonBlocking(dialog);
    QSignalSpy ready(future, &FutureVariant::variantReady);
    delete dialog;
    EXPECT_EQ(ready.count(), 0);
    delete future;
}

TEST_F(VariantPromiseTest, ValueBeforeTheFutureIsNotDeliveredAgain)
{
    auto promise = std::make_shared<FutureVariantPromise>();
    promise->setValue(QVariant(1));
    std::unique_ptr<FutureVariant> future(promise->future());
    ASSERT_NE(future, nullptr);
    QSignalSpy ready(future.get(), &FutureVariant::variantReady);
    EXPECT_EQ(ready.count(), 0);
    promise->setValue(QVariant(2));
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).value<QVariant>(), QVariant(2));
}

TEST_F(VariantPromiseTest, UnsharedPromiseHasNoFuture)
{
    FutureVariantPromise promise;
    EXPECT_EQ(promise.future(), nullptr);
}

} // namespace variant_promise_test
