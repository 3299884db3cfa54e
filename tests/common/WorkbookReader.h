#pragma once
// Reads back what the spreadsheet export wrote, with the unzip program: the entries of the
// workbook and the text of every cell of its first sheet by cell reference ("A1").

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fp::test {

// The standard output of a shell command (stderr discarded).
std::string CommandOutput(const std::string& Command);

// The path in single quotes, for a shell command.
std::string Quoted(const std::filesystem::path& Path);

// "unzip -l": the listing of the archive's entries.
std::string ZipListing(const std::filesystem::path& Workbook);

// One entry of the archive as text.
std::string ZipEntry(const std::filesystem::path& Workbook, const std::string& Entry);

// XML text with its five character entities resolved.
std::string XmlText(std::string Text);

// The text of an XML document without its tags and numeric character references ("&#9;").
std::string XmlWithoutMarkup(const std::string& Xml);

// How often Part stands in Text, without overlap.
int Occurrences(const std::string& Text, const std::string& Part);

// The texts of the first sheet by cell reference; cells without a value are left out.
std::map<std::string, std::string> WorkbookCells(const std::filesystem::path& Workbook);

// The references of the first sheet's cells that hold a number (a value without a text type).
std::set<std::string> WorkbookNumberCells(const std::filesystem::path& Workbook);

} // namespace fp::test
