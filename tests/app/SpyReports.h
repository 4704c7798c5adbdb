/*
 * Replaces report creation with spies, so frame tests can check which reports were asked for
 * without any window or printer. SpyReports records the arguments of each creation in its
 * ReportLog and hands back a SpyReport numbered by its place in that log. The report then appends
 * its SetHeader, Start and destruction to the same log's Calls, so a test can read the whole
 * sequence of creation, use and release.
 */
#pragma once

#include "report/PrintoutFactory.h"

#include <string>
#include <vector>

namespace frametest {

// What the spy reports were given and asked, in order.
struct ReportLog {
    struct Made {
        const TTreeView* Items = nullptr;
        // Only whether a grid was given is kept, not the pointer.
        bool HasGrid = false;
        platform::HWND MainWindow = 0;
        TRecReportInfo Info;
        bool HasImages = false;
        // A copy of the bitmaps, empty when none were given.
        TCharBitmaps Characters;
        TRecCharTabInfo CharTab;
    };
    std::vector<Made> Reports;
    // "SetHeader:<text>", "Start", "Destroyed", each with the number of its report from 0.
    std::vector<std::string> Calls;
};

// A report that does everything but show, print or write: it only logs.
class SpyReport final : public TSorvReport {
public:
    SpyReport(ReportLog& log, int number, const TTreeView* items, TDrawGridSE* grid, platform::HWND mainWindow,
              TRecReportInfo info, const TImageList* images, const TCharBitmaps* characters, TRecCharTabInfo charTab)
        : TSorvReport(items, grid, mainWindow, std::move(info), images, characters, std::move(charTab)),
          Log(log),
          Number(number)
    {
    }
    // Logs on destruction, so a test sees when the owner released the report.
    ~SpyReport() override { Log.Calls.push_back("Destroyed " + std::to_string(Number)); }

    void SetHeader(const std::string& header) override
    {
        Log.Calls.push_back("SetHeader " + std::to_string(Number) + ":" + header);
        // Forwards after logging, so the base class still keeps the header.
        TSorvReport::SetHeader(header);
    }
    void Start() override { Log.Calls.push_back("Start " + std::to_string(Number)); }

private:
    ReportLog& Log;
    int Number;
};

class SpyReports final : public TPrintoutFactory {
public:
    std::unique_ptr<TSorvReport> CreateSorvReport(const TTreeView* items, TDrawGridSE* grid, platform::HWND mainWindow,
                                                  TRecReportInfo info, const TImageList* images,
                                                  const TCharBitmaps* characters, TRecCharTabInfo charTab,
                                                  QWidget*) const override
    {
        Log.Reports.push_back({items, grid != nullptr, mainWindow, info, images != nullptr,
                               characters != nullptr ? *characters : TCharBitmaps{}, charTab});
        // Size minus one is the index of the record just pushed, so the first report is number 0.
        return std::make_unique<SpyReport>(Log, static_cast<int>(Log.Reports.size()) - 1, items, grid, mainWindow,
                                           std::move(info), images, characters, std::move(charTab));
    }

    // Mutable because the factory method is const.
    mutable ReportLog Log;
};

} // namespace frametest
