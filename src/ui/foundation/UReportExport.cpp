#include "ui/foundation/UReportExport.h"

#include <QBuffer>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "model/UUserInteraction.h"
#include "session/CProductVersionHandler.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UViewUtilities.h"

namespace fp {

namespace {

// The pages of Report written by a Writer (TReportWorkbookWriter, TReportTextWriter) made, used
// and finished on a worker while the window answers, under a progress dialog over Parent whose
// "Cancel" stops it: only a whole file takes FileName's place.
template <class TWriter>
void WritePagesOnWorker(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName) {
  const int pages = static_cast<int>(Report.Pages.size());
  const auto pageText = [pages](int Page) {
    return QString::fromStdString(TrFormat("Writing page %s of %s...", {std::to_string(Page), std::to_string(pages)}));
  };
  TWorkProgress progress(Parent, pageText(1), true);
  progress.SetRange(pages);
  // Made on the worker, where the pages are written and the file is finished: the work that
  // begins there ends there.
  std::unique_ptr<TWriter> writer;
  int written = 0;
  const bool whole = RunStepsOnWorker(
      progress, pages, [&](int Page) { return pageText(Page + 1); },
      [&](int Page) {
        if (!writer)
          writer = std::make_unique<TWriter>(Report, FileName);
        writer->WritePage(Page);
        ++written;
      },
      [&] {
        // Only a whole file takes the old one's place; a cancelled one is dropped with what it
        // wrote aside.
        if (written == pages) {
          if (!writer)
            writer = std::make_unique<TWriter>(Report, FileName);
          writer->Finish();
        }
        writer.reset();
      });
  // "Cancel" pressed after the last page leaves the file written whole.
  if (!whole && written < pages)
    throw EWorkCancelled();
}

} // namespace

std::string PngBytes(const QImage& Image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Image.save(&buffer, "PNG");
  return bytes.toStdString();
}

void WriteReportWorkbook(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName) {
  WritePagesOnWorker<TReportWorkbookWriter>(Parent, Report, FileName);
}

void WriteReportOdt(QWidget* Parent, const TPreparedReport& Report, const std::string& FileName) {
  WritePagesOnWorker<TReportTextWriter>(Parent, Report, FileName);
}

bool GuardedExport(const std::string& FileName, const std::function<void()>& Write, bool AskBeforeOverwrite) {
  if (FileIsInUse(FileName)) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             TrFormat("The file \"%s\" is in use by another program or cannot be written.",
                                      {FileName}) +
                                 "\n" + tr("Close the file there (or choose another name) and export again."));
    return false;
  }
  if (AskBeforeOverwrite && std::filesystem::exists(FileName) &&
      !UserInteraction().Ask(TMessageKind::mkConfirmation, MessageTitle(TMessageKind::mkConfirmation),
                             tr("File already exists") + "\n" + tr("Ok to overwrite ?"), false))
    return false;
  try {
    Write();
  } catch (const EWorkCancelled&) {
    // The user stopped it; nothing was written, nothing to say.
    return false;
  } catch (const std::exception& Error) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Error.what());
    return false;
  }
  return true;
}

} // namespace fp
