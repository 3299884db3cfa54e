/*
 * Binds the spreadsheet writer's C functions at run time and hands them out as one table of
 * function pointers. A request takes the lock and returns the table if one is ready; otherwise it
 * opens the library file and looks up each entry point by name. The table is published only when
 * every lookup has succeeded, so a caller gets a full table or nullptr. The file name, the
 * published pointer and the table itself are shared by all threads and are touched here only under
 * the lock.
 */
#include "session/UXlsxWriterLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace fp {

namespace {

std::mutex Guard;
std::string LibraryFile = "libxlsxwriter.so.4";
const TXlsxWriterLibrary* Loaded = nullptr;

// TEntry is deduced from the table's field, so the address gets the type declared in xlsxwriter.h.
// The lookup goes by name alone: a library whose function has another signature would still
// resolve.
template <typename TEntry>
bool Resolve(void* Library, const char* Name, TEntry& Entry, std::string& Why) {
  Entry = reinterpret_cast<TEntry>(::dlsym(Library, Name));
  if (Entry == nullptr)
    Why = LibraryFile + " has no entry point " + Name;
  return Entry != nullptr;
}

const TXlsxWriterLibrary* Load(std::string& Why) {
  // RTLD_NOW makes an unresolved symbol fail here, with a reason, instead of at a later call in
  // mid-export.
  void* library = ::dlopen(LibraryFile.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Read once and kept, because dlerror clears its message when it is called.
    const char* error = ::dlerror();
    Why = error != nullptr ? error : LibraryFile + " cannot be loaded";
    return nullptr;
  }
  static TXlsxWriterLibrary xlsx;
  // The chain stops at the first missing name, so Why tells of that one.
  const bool complete = Resolve(library, "workbook_new", xlsx.WorkbookNew, Why) &&
                        Resolve(library, "workbook_new_opt", xlsx.WorkbookNewOpt, Why) &&
                        Resolve(library, "workbook_add_worksheet", xlsx.WorkbookAddWorksheet, Why) &&
                        Resolve(library, "workbook_add_format", xlsx.WorkbookAddFormat, Why) &&
                        Resolve(library, "workbook_close", xlsx.WorkbookClose, Why) &&
                        Resolve(library, "lxw_workbook_free", xlsx.WorkbookFree, Why) &&
                        Resolve(library, "worksheet_set_column", xlsx.WorksheetSetColumn, Why) &&
                        Resolve(library, "worksheet_merge_range", xlsx.WorksheetMergeRange, Why) &&
                        Resolve(library, "worksheet_write_number", xlsx.WorksheetWriteNumber, Why) &&
                        Resolve(library, "worksheet_write_string", xlsx.WorksheetWriteString, Why) &&
                        Resolve(library, "worksheet_write_blank", xlsx.WorksheetWriteBlank, Why) &&
                        Resolve(library, "worksheet_insert_image", xlsx.WorksheetInsertImage, Why) &&
                        Resolve(library, "worksheet_set_paper", xlsx.WorksheetSetPaper, Why) &&
                        Resolve(library, "worksheet_set_landscape", xlsx.WorksheetSetLandscape, Why) &&
                        Resolve(library, "worksheet_set_margins", xlsx.WorksheetSetMargins, Why) &&
                        Resolve(library, "worksheet_print_area", xlsx.WorksheetPrintArea, Why) &&
                        Resolve(library, "worksheet_set_print_scale", xlsx.WorksheetSetPrintScale, Why) &&
                        Resolve(library, "worksheet_set_h_pagebreaks", xlsx.WorksheetSetHPageBreaks, Why) &&
                        Resolve(library, "format_set_bold", xlsx.FormatSetBold, Why) &&
                        Resolve(library, "format_set_italic", xlsx.FormatSetItalic, Why) &&
                        Resolve(library, "format_set_font_color", xlsx.FormatSetFontColor, Why) &&
                        Resolve(library, "format_set_pattern", xlsx.FormatSetPattern, Why) &&
                        Resolve(library, "format_set_bg_color", xlsx.FormatSetBgColor, Why) &&
                        Resolve(library, "format_set_text_wrap", xlsx.FormatSetTextWrap, Why) &&
                        Resolve(library, "format_set_num_format", xlsx.FormatSetNumFormat, Why) &&
                        Resolve(library, "lxw_strerror", xlsx.StrError, Why);
  // Fields filled before the failure now point into a closed library; they stay out of reach
  // because Loaded remains null, and the next attempt overwrites them.
  if (!complete) {
    ::dlclose(library);
    return nullptr;
  }
  // Kept loaded: its entry points are used to the end of the process.
  return &xlsx;
}

} // namespace

const TXlsxWriterLibrary* XlsxWriterLibrary(std::string& Why) {
  const std::lock_guard<std::mutex> lock(Guard);
  // Why is left as it was when loading succeeds, so callers must test the returned pointer and not
  // the text.
  if (Loaded == nullptr)
    Loaded = Load(Why);
  return Loaded;
}

void SetXlsxWriterLibraryFile(const std::string& File) {
  const std::lock_guard<std::mutex> lock(Guard);
  LibraryFile = File;
}

} // namespace fp
