// The report screen's hot path: a report of ten selections (suction lines with candidate grids,
// pressure-drop charts and line elements, condensing units with their pictures) built from the
// screens' bands, laid out, stacked on pages, shown in the preview and written to PDF. Goal: well
// under 5 s. Runs on Qt's offscreen platform; "freeze_s" is the longest time the window did not
// run its events.

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FreezeMeter.h"
#include "ui/foundation/FReport.h"
#include "ui/foundation/UProgramFonts.h"
#include "gallery/UReportGallery.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "ui_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    fp::ApplyProgramFonts(*app);
    return app;
  }();
  return *application;
}

void BM_TenSelectionReportToPdf(benchmark::State& State) {
  Application();
  QTabWidget pages;
  fp::AddSampleSelectionTabs(pages, 10);
  fp::TFrameReport report;
  report.resize(1200, 800);
  report.SetMainPageControl(&pages);
  report.SetProjectInfo("Cold store Nordhafen", "Ten selections", "A. Planner");
  report.SessionFacts = [] { return fp::TReportSessionFacts{"2.0.0", "2.0.0", "Industrial", "7 December 2026"}; };
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "fp_ui_bench_report.pdf";
  report.GetSaveFileName = [&pdf](const QString&, const QString&, const QString&) {
    return QString::fromStdString(pdf.string());
  };
  report.OpenAfterExport = false;
  report.SetupTabSheets();
  report.SetDetailed(true);
  std::size_t pagesPrinted = 0;
  fp::bench::TFreezeMeter freeze;
  for (auto _ : State) {
    // Each run writes a new file (over an old one the screen would ask first).
    State.PauseTiming();
    std::filesystem::remove(pdf);
    State.ResumeTiming();
    freeze.Start();
    report.UpdateReport(false);
    if (!report.ExportPdf())
      State.SkipWithError("the PDF could not be written");
    freeze.Stop();
    pagesPrinted = report.Prepared().Pages.size();
  }
  State.counters["pages"] = static_cast<double>(pagesPrinted);
  freeze.Report(State);
  std::filesystem::remove(pdf);
}
BENCHMARK(BM_TenSelectionReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
