#pragma once
// The office formats the program cannot write itself (Word documents, presentations,
// OpenDocument spreadsheets) are made from the files it does write by LibreOffice, run without a
// window, when LibreOffice is installed. Without it these formats are not offered.

#include <QString>

class QWidget;

namespace fp {

enum class TOfficeFormat {
  // A Word document from an OpenDocument text.
  ofWordDocument,
  // A presentation, one slide a page, from a PDF file.
  ofPresentation,
  // An OpenDocument spreadsheet from a spreadsheet workbook.
  ofOpenDocumentSpreadsheet,
};

// The file extension of a format (without the point): "docx", "pptx", "ods".
QString OfficeFormatExtension(TOfficeFormat Format);

class TOfficeConverter {
public:
  // Converts with the program Program (LibreOffice's "soffice" or a program that takes the same
  // arguments); an empty name is no converter.
  explicit TOfficeConverter(QString Program);

  // LibreOffice's program on the search path ("soffice", else "libreoffice"); empty without one.
  static QString FindProgram();
  // A converter over FindProgram.
  static TOfficeConverter Installed() { return TOfficeConverter(FindProgram()); }

  bool Available() const { return !FProgram.isEmpty(); }
  const QString& Program() const { return FProgram; }

  // Writes Source (of the kind the format is made from) as Target in Format. The conversion runs
  // in a folder of its own with a settings folder of its own (a LibreOffice the user has open is
  // not disturbed) and may take MaxMilliseconds; Target is replaced only once the converted file
  // is complete. LibreOffice runs as a process of its own while the window goes on answering,
  // under a progress dialog over Parent whose "Cancel" stops it and everything it started.
  // Raises EFileWriteError naming Target and why it could not be made, EWorkCancelled when the
  // user cancelled (Target as it was).
  void Convert(QWidget* Parent, const QString& Source, const QString& Target, TOfficeFormat Format,
               int MaxMilliseconds = 120000) const;
  // The time a conversion of a file of Pages pages may take: two minutes, and a second more for
  // each page (LibreOffice takes minutes over a report of a thousand pages; the user can always
  // cancel it earlier).
  static int MillisecondsFor(int Pages);

  // Whether AddSheet can run: LibreOffice, its Python bridge (Debian's python3-uno) and the
  // program's script are there. Asked of the Python bridge once.
  bool CanAddSheet() const;
  // Adds the first sheet of the workbook Table as a new last sheet, named "Sheet" and the first
  // free number, of the workbook Workbook, keeping its other sheets as they are. Workbook is
  // replaced only once the result is complete. Raises EFileWriteError naming Workbook and why.
  // Runs as Convert does, under a progress dialog over Parent.
  void AddSheet(QWidget* Parent, const QString& Workbook, const QString& Table, int MaxMilliseconds = 180000) const;

  // The script that adds a sheet (empty: "office/AddSheet.py" in the program folder) and the
  // Python that runs it (Debian's "/usr/bin/python3", else "python3" on the search path).
  mutable QString AddSheetScript;
  QString Python;

private:
  QString FProgram;
  mutable int FHasBridge = -1;
};

} // namespace fp
