// GUI feature use counts: how many things use each feature and how many devices offer it.
#include "appengine/usage_tracker.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"

#include <QDebug>

#include <memory>

namespace {

using FeatureCounts = std::map<std::int32_t, std::int32_t>;

// One more or one less; a count that would reach 0 is erased, an absent number stays absent.
void changeFeatureCount(FeatureCounts& counts, int number, bool add)
{
    if (add) {
        ++counts[number];
        return;
    }
    const auto found = counts.find(number);
    if (found == counts.end())
        return;
    if (found->second <= 1)
        counts.erase(found);
    else
        --found->second;
}

void editFeatureCount(FeatureCounts GuiFeatureUsage::*member, int number, bool add)
{
    const Archive::ObjectPtr<GuiFeatureUsage> record =
        editUsageRecord<GuiFeatureUsage>(GuiFeatureUsage::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(GuiFeatureUsage::recordId);
        return;
    }
    changeFeatureCount((*record).*member, number, add);
}

// Inside the calling thread's transaction when it has one, else in one of its own.
void countFeature(FeatureCounts GuiFeatureUsage::*member, int number, bool add)
{
    bool inCallersTransaction = false;
    std::unique_ptr<Archive::EditTransaction> own;
    try {
        inCallersTransaction = Archive::isEditing(0);
        if (inCallersTransaction) {
            editFeatureCount(member, number, add);
            return;
        }
        own = std::make_unique<Archive::EditTransaction>(0);
        editFeatureCount(member, number, add);
        own->commit();
    } catch (const Archive::archive_exception& error) {
        if (inCallersTransaction)
            throw Archive::archive_exception(error);
        try {
            if (own)
                own->abort();
        } catch (const Archive::archive_exception&) {
            // The pending edits are dropped either way.
        }
        qDebug("UsageTracker: GUI feature count of %d not changed: %s", number, error.what());
    }
}

bool hasFeatureCount(FeatureCounts GuiFeatureUsage::*member, int number)
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> record =
        currentUsageRecord<GuiFeatureUsage>(GuiFeatureUsage::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(GuiFeatureUsage::recordId);
        return false;
    }
    return ((*record).*member).count(number) != 0;
}

} // namespace

void UsageTracker::addGuiFeatureUsage(int feature)
{
    countFeature(&GuiFeatureUsage::usedCounts, feature, true);
}

void UsageTracker::removeGuiFeatureUsage(int feature)
{
    countFeature(&GuiFeatureUsage::usedCounts, feature, false);
}

void UsageTracker::addGuiFeatureAvailable(int number)
{
    countFeature(&GuiFeatureUsage::availableCounts, number, true);
}

void UsageTracker::removeGuiFeatureAvailable(int number)
{
    countFeature(&GuiFeatureUsage::availableCounts, number, false);
}

bool UsageTracker::isGuiFeatureUsed(int feature)
{
    return hasFeatureCount(&GuiFeatureUsage::usedCounts, feature);
}

bool UsageTracker::isGuiFeatureAvailable(int number)
{
    return hasFeatureCount(&GuiFeatureUsage::availableCounts, number);
}

int UsageTracker::protocolGuiFeature(std::uint16_t protocolFlag)
{
    switch (protocolFlag) {
    case 2:
        return 0;
    case 4:
        return 1;
    case 8:
        return 2;
    case 16:
        return 3;
    case 32:
        return 24;
    case 64:
        return 4;
    case 128:
    case 256:
        return 36;
    default:
        return -1;
    }
}

std::vector<int> UsageTracker::contentTargetGuiFeatures(int index)
{
    if (index == 1)
        return {25, 26};
    if (index >= 2 && index <= 7)
        return {35, 25, 26};
    return {25};
}

void UsageTracker::countProtocolGuiFeature(std::uint16_t protocolFlag, bool add)
{
    const int feature = protocolGuiFeature(protocolFlag);
    if (feature < 0)
        return;
    if (add)
        addGuiFeatureUsage(feature);
    else
        removeGuiFeatureUsage(feature);
}

void UsageTracker::countContentTargetGuiFeatures(int index, bool add)
{
    for (int feature : contentTargetGuiFeatures(index)) {
        if (add)
            addGuiFeatureUsage(feature);
        else
            removeGuiFeatureUsage(feature);
    }
}
