/*
 * Folds a judgement's findings into text. First answers the first refusing finding, All joins
 * every refusing one with newlines, and TextFirst picks from the parts that read the copy's text.
 */
#include "device/DeviceJudgement.h"

#include <initializer_list>

namespace {

void AddFinding(std::string& findings, const std::string& finding)
{
    if (!finding.empty())
        findings += (findings.empty() ? "" : "\n") + finding;
}

} // namespace

std::string TDeviceJudgement::First() const
{
    // Problem counts only when it refuses: record lines held as read pass when LinesMayBeHeld and
    // LinesOnly both hold.
    if (ProblemRefuses())
        return Problem;
    for (const std::string* finding : {&Contradiction, &OtherDevice, &ObjectsWithoutRecord, &Functions})
        if (!finding->empty())
            return *finding;
    return {};
}

std::string TDeviceJudgement::All() const
{
    std::string findings;
    if (ProblemRefuses())
        AddFinding(findings, Problem);
    for (const std::string* finding : {&Contradiction, &OtherDevice, &ObjectsWithoutRecord, &Functions})
        AddFinding(findings, *finding);
    return findings;
}

std::string TDeviceJudgement::TextFirst() const
{
    // Unlike First, Problem counts here even when held lines would pass, and OtherDevice comes
    // before Contradiction.
    return !Problem.empty() ? Problem : !OtherDevice.empty() ? OtherDevice : Contradiction;
}
