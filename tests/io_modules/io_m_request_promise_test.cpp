// Every request that carries a promise answers its waiter: a request that is never handled (the
// runtime stopped, its queue was dropped, the event was deleted unsent) answers its fallback as
// its event goes, and a request the runtime answered keeps that answer.
#include "io_modules/io_m_description_event.h"
#include "io_modules/io_m_heartbeat_event.h"
#include "io_modules/io_m_issue_tracker_event.h"
#include "io_modules/io_m_match_event.h"
#include "io_modules/io_m_refresh_event.h"
#include "io_modules/io_m_test_condition_event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace {

ScriptApi::Variant variantOfInt(std::int32_t value)
{
    ScriptApi::Variant variant;
    variant.setInt(value, -1);
    return variant;
}

// The text of what the waiter gets, or of the exception it meets.
template <class T>
std::string waitedAnswer(std::future<T>& future, std::function<std::string(T)> show)
{
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return "not answered";
    try {
        return show(future.get());
    } catch (const std::future_error& error) {
        return std::string("error: ") + error.what();
    }
}

std::string waitedVoidAnswer(std::future<void>& future)
{
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return "not answered";
    try {
        future.get();
        return "answered";
    } catch (const std::future_error& error) {
        return std::string("error: ") + error.what();
    }
}

std::string requestAnswerText(IoMRequestAnswer answer)
{
    std::string text = answer.value ? "true" : "false";
    for (const ScriptApi::Variant& variable : answer.variables) {
        std::int32_t value = 0;
        text += variable.toInt(value) ? " " + std::to_string(value) : " ?";
    }
    return text;
}

struct RequestCase
{
    const char* name;
    // Makes the request's event, lets `answer` (when true) fulfil it as the runtime would,
    // deletes it and returns what the waiter got.
    std::function<std::string(bool answer)> run;
    const char* unhandled;
    const char* handled;
};

const RequestCase requestCases[] = {
    {"Heartbeat",
     [](bool answer) {
         std::promise<void> promise;
         std::future<void> future = promise.get_future();
         auto event = std::make_unique<IoMHeartbeatEvent>(std::move(promise));
         if (answer)
             event->promise.setValue();
         event.reset();
         return waitedVoidAnswer(future);
     },
     "answered", "answered"},
    {"Refresh",
     [](bool answer) {
         std::promise<void> promise;
         std::future<void> future = promise.get_future();
         auto event = std::make_unique<IoMRefreshEvent>(100, std::move(promise));
         if (answer)
             event->promise.setValue();
         event.reset();
         return waitedVoidAnswer(future);
     },
     "answered", "answered"},
    {"Description",
     [](bool answer) {
         std::promise<QString> promise;
         std::future<QString> future = promise.get_future();
         auto event =
             std::make_unique<IoMDescriptionEvent>(IoMObjectKey{0, 18, 3}, std::move(promise));
         if (answer)
             event->promise.setValue(QStringLiteral("text"));
         event.reset();
         return waitedAnswer<QString>(future, [](QString text) {
             return text.isNull() ? std::string("null") : text.toStdString();
         });
     },
     "null", "text"},
    {"Issues",
     [](bool answer) {
         std::promise<QStringList> promise;
         std::future<QStringList> future = promise.get_future();
         auto event =
             std::make_unique<IoMIssueTrackerEvent>(IoMObjectKey{0, 17, 3}, std::move(promise));
         if (answer)
             event->promise.setValue(QStringList{"a", "b"});
         event.reset();
         return waitedAnswer<QStringList>(future, [](QStringList issues) {
             return std::to_string(issues.size()) + " " + issues.join(',').toStdString();
         });
     },
     "0 ", "2 a,b"},
    // The variables go back as they came, so the caller's captured variables stay.
    {"Match",
     [](bool answer) {
         std::promise<IoMRequestAnswer> promise;
         std::future<IoMRequestAnswer> future = promise.get_future();
         auto event = std::make_unique<IoMMatchEvent>(
             1, 2, TriggerData(), std::vector<ScriptApi::Variant>{variantOfInt(7), variantOfInt(8)},
             std::move(promise));
         if (answer)
             event->promise.setValue(IoMRequestAnswer{true, {variantOfInt(9)}});
         event.reset();
         return waitedAnswer<IoMRequestAnswer>(future, requestAnswerText);
     },
     "false 7 8", "true 9"},
    {"TestCondition",
     [](bool answer) {
         std::promise<IoMRequestAnswer> promise;
         std::future<IoMRequestAnswer> future = promise.get_future();
         TriggerEvent triggerEvent;
         triggerEvent.variables = {variantOfInt(5)};
         auto event = std::make_unique<IoMTestConditionEvent>(IoMTriggerData(), triggerEvent, true,
                                                              std::move(promise));
         if (answer)
             event->promise.setValue(IoMRequestAnswer{true, {variantOfInt(5), variantOfInt(6)}});
         event.reset();
         return waitedAnswer<IoMRequestAnswer>(future, requestAnswerText);
     },
     "false 5", "true 5 6"},
};

class IoMRequestPromiseTest : public ::testing::TestWithParam<RequestCase>
{
};

TEST_P(IoMRequestPromiseTest, AnUnhandledRequestAnswersItsFallback)
{
    EXPECT_EQ(GetParam().run(false), GetParam().unhandled);
}

TEST_P(IoMRequestPromiseTest, AHandledRequestKeepsItsAnswer)
{
    EXPECT_EQ(GetParam().run(true), GetParam().handled);
}

INSTANTIATE_TEST_SUITE_P(Requests, IoMRequestPromiseTest, ::testing::ValuesIn(requestCases),
                         [](const ::testing::TestParamInfo<RequestCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
