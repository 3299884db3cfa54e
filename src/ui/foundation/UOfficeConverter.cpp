#include "ui/foundation/UOfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

#include "properties/UAsideFolder.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "session/CProductVersionHandler.h"
#include "ui/foundation/ULongWork.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

[[noreturn]] void Fail(const QString& Target, const std::string& Why) {
  throw EFileWriteError("The file \"" + Target.toStdString() + "\" cannot be written: " + Why);
}

// Whether a process of the group Group still runs (a zombie waiting for its parent runs no more).
bool GroupRuns(pid_t Group) {
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    entry.toInt(&number);
    if (!number)
      continue;
    QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
      continue;
    // "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 2 && fields[2].toLongLong() == Group && fields[0] != "Z" && fields[0] != "X")
      return true;
  }
  return false;
}

// LibreOffice's starter runs the office as a child process, which goes on writing its settings
// and temporary files until it is gone: its folders are removed only after that, or they would
// fill again behind the removal. Waits at most a few seconds (a process the system cannot stop).
void WaitForGroupToEnd(pid_t Group) {
  if (Group <= 0)
    return;
  for (int i = 0; i < 300 && GroupRuns(Group); ++i) {
    ::kill(-Group, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Runs Program with Arguments for at most MaxMilliseconds as a process of its own, the event loop
// running meanwhile under a progress dialog over Parent, until it made the file Result; raises
// EFileWriteError for Target, with Doing (what the program was to do) and its output, when it
// could not start, ran out of time, failed or left no file, and EWorkCancelled when the user
// cancelled. The program's temporary files go into the folder Temporary; a run stopped (a cancel,
// the time out) is waited for until no process of it runs any more.
void RunForFile(QWidget* Parent, const QString& Program, const QStringList& Arguments, int MaxMilliseconds,
                const QString& Result, const QString& Target, const std::string& Doing, const QString& Temporary) {
  TWorkProgress progress(Parent, Tr("Converting with LibreOffice..."), true);
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  // LibreOffice's own temporary folder goes into the run's folder: a run stopped before it could
  // clean up leaves nothing in the system's temporary folder.
  QDir().mkpath(Temporary);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"TMPDIR", "TMP", "TEMP"})
    environment.insert(QString::fromLatin1(name), Temporary);
  process.setProcessEnvironment(environment);
  // A process group of its own: LibreOffice's starter runs the office as a child process, and
  // stopping the conversion stops both.
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
  pid_t group = 0;
  QObject::connect(&process, &QProcess::started, &process,
                   [&] { group = static_cast<pid_t>(process.processId()); });
  const auto stop = [&process, &group] {
    if (group > 0)
      ::kill(-group, SIGKILL);
    if (process.state() == QProcess::NotRunning)
      return;
    process.kill();
  };
  bool failedToStart = false;
  bool timedOut = false;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &process, [&] {
    timedOut = true;
    stop();
  });
  QObject::connect(&process, &QProcess::finished, &process, [&progress] { progress.Finish(); });
  QObject::connect(&process, &QProcess::errorOccurred, &process, [&](QProcess::ProcessError Error) {
    if (Error == QProcess::FailedToStart) {
      failedToStart = true;
      progress.Finish();
    }
  });
  progress.OnCancel = stop;
  process.start(Program, Arguments);
  limit.start(MaxMilliseconds);
  progress.Wait();
  limit.stop();
  if (process.state() != QProcess::NotRunning) {
    stop();
    process.waitForFinished();
  }
  if (progress.Cancelled() || timedOut)
    WaitForGroupToEnd(group);
  if (progress.Cancelled())
    throw EWorkCancelled();
  if (failedToStart)
    Fail(Target, Program.toStdString() + " cannot be started");
  if (timedOut)
    Fail(Target, "LibreOffice did not " + Doing + " in time");
  const QFileInfo made(Result);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !made.exists() || made.size() == 0)
    Fail(Target, "LibreOffice could not " + Doing + " (" + process.readAll().trimmed().toStdString() + ")");
}

// Copies the file Made over Target, a block at a time, and removes the folder Work of the run
// (with LibreOffice's settings folder of the run, hundreds of files): a second of a large
// presentation's export, done on a worker while the window answers.
void TakeMadeFile(QWidget* Parent, const QString& Made, const QString& Target, TAsideFolder& Work) {
  RunOnWorker(Parent, Tr("Writing the report..."), [&] {
    QFile made(Made);
    if (!made.open(QIODevice::ReadOnly))
      Fail(Target, "the converted file cannot be read");
    WriteFileAtomically(Target.toStdString(), [&](char* Block, std::size_t Size) {
      const qint64 read = made.read(Block, static_cast<qint64>(Size));
      if (read < 0)
        Fail(Target, "the converted file cannot be read");
      return static_cast<std::size_t>(read);
    });
    made.close();
    Work.Remove();
  });
}

} // namespace

QString OfficeFormatExtension(TOfficeFormat Format) {
  switch (Format) {
  case TOfficeFormat::ofWordDocument: return QStringLiteral("docx");
  case TOfficeFormat::ofPresentation: return QStringLiteral("pptx");
  case TOfficeFormat::ofOpenDocumentSpreadsheet: return QStringLiteral("ods");
  }
  return {};
}

TOfficeConverter::TOfficeConverter(QString Program) : FProgram(std::move(Program)) {
  Python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QString TOfficeConverter::FindProgram() {
  // Every result grid of every screen has an export menu with a converter: the search path is
  // searched once a run, not for each grid.
  static const QString program = [] {
    for (const char* name : {"soffice", "libreoffice"}) {
      const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
      if (!found.isEmpty())
        return found;
    }
    return QString();
  }();
  return program;
}

void TOfficeConverter::Convert(QWidget* Parent, const QString& Source, const QString& Target, TOfficeFormat Format,
                               int MaxMilliseconds) const {
  if (!Available())
    Fail(Target, "LibreOffice is not installed");
  TAsideFolder work;
  if (!work.Valid())
    Fail(Target, "no temporary folder for the conversion (" + work.Why() + ")");
  const QString out = QString::fromStdString(work.FilePath("out"));
  QDir().mkpath(out);
  QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                        // A settings folder of its own: an open LibreOffice of the user's would
                        // otherwise take the job and keep it.
                        QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(QString::fromStdString(work.FilePath("profile"))).toString()};
  QString filter = OfficeFormatExtension(Format);
  switch (Format) {
  case TOfficeFormat::ofWordDocument:
    filter += QStringLiteral(":MS Word 2007 XML");
    break;
  case TOfficeFormat::ofPresentation:
    // The PDF is opened as drawings of a presentation, one slide a page.
    arguments << QStringLiteral("--infilter=impress_pdf_import");
    filter += QStringLiteral(":Impress MS PowerPoint 2007 XML");
    break;
  case TOfficeFormat::ofOpenDocumentSpreadsheet:
    filter += QStringLiteral(":calc8");
    break;
  }
  arguments << QStringLiteral("--convert-to") << filter << QStringLiteral("--outdir") << out << Source;
  const QString converted =
      QDir(out).filePath(QFileInfo(Source).completeBaseName() + QLatin1Char('.') + OfficeFormatExtension(Format));
  // The conversion and the copy under one progress dialog.
  const TWorkStages stages;
  RunForFile(Parent, FProgram, arguments, MaxMilliseconds, converted, Target, "convert it",
             QString::fromStdString(work.FilePath("tmp")));
  TakeMadeFile(Parent, converted, Target, work);
}

int TOfficeConverter::MillisecondsFor(int Pages) { return 120000 + 1000 * std::max(Pages, 0); }

bool TOfficeConverter::CanAddSheet() const {
  if (AddSheetScript.isEmpty() && Available())
    AddSheetScript = QString::fromStdString(ProductVersionHandler().PFDir()) + QStringLiteral("office/AddSheet.py");
  if (!Available() || Python.isEmpty() || AddSheetScript.isEmpty() || !QFileInfo::exists(AddSheetScript))
    return false;
  if (FHasBridge < 0) {
    QProcess probe;
    probe.start(Python, {QStringLiteral("-c"), QStringLiteral("import uno")});
    FHasBridge = probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
  }
  return FHasBridge == 1;
}

void TOfficeConverter::AddSheet(QWidget* Parent, const QString& Workbook, const QString& Table, int MaxMilliseconds) const {
  if (!CanAddSheet())
    Fail(Workbook, "LibreOffice with its Python bridge is not installed");
  TAsideFolder work;
  if (!work.Valid())
    Fail(Workbook, "no temporary folder for the new sheet (" + work.Why() + ")");
  const QString result = QString::fromStdString(work.FilePath("Result.xlsx"));
  const TWorkStages stages;
  RunForFile(Parent, Python, {AddSheetScript, FProgram, Workbook, Table, result}, MaxMilliseconds, result, Workbook,
             "add the sheet", QString::fromStdString(work.FilePath("tmp")));
  TakeMadeFile(Parent, result, Workbook, work);
}

} // namespace fp
