#include "session/CIniFile.h"

#include <sstream>

#include <boost/property_tree/ini_parser.hpp>

#include "properties/UAtomicFile.h"
#include "properties/UReadFile.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

namespace fp {

namespace pt = boost::property_tree;

namespace {

// Keys may hold "." (a file name as key): the tree must not read it as a path separator.
pt::iptree::path_type Key(std::string_view Name) {
  return pt::iptree::path_type(std::string(Name), '\0');
}

// Far more than the recent projects and waiting downloads it holds ever take.
constexpr std::uint64_t MaxIniBytes = 16ULL * 1024 * 1024;

// What the reader found wrong with a line, in the user's words: the reader's own texts are
// English and one of them already ends in "in line", which the message names anyway.
std::string IniLineFault(const std::string& ReaderMessage) {
  struct TFault {
    const char* Reader;
    const char* Text;
  };
  static constexpr TFault Faults[] = {
      {"'=' character not found in line", trNoop("the line is no section, key or comment (no \"=\")")},
      {"unmatched '['", trNoop("the section name has no closing \"]\"")},
      {"duplicate section name", trNoop("the section stands twice")},
      {"key expected", trNoop("a value without a key")},
      {"duplicate key name", trNoop("the key stands twice in its section")},
  };
  for (const TFault& fault : Faults)
    if (ReaderMessage == fault.Reader)
      return tr(fault.Text);
  return ReaderMessage;
}

} // namespace

TIniFile::TIniFile(std::string FileName) : FFileName(std::move(FileName)) {
  std::string text;
  std::string problem;
  switch (ReadRegularFile(FFileName, MaxIniBytes, text, problem)) {
    case TReadFileResult::rfMissing:
      return;
    case TReadFileResult::rfRefused:
      throw EIniFileError("The ini file " + FFileName + " cannot be read: " + problem);
    case TReadFileResult::rfRead:
      break;
  }
  // A byte-order mark written by an editor is no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF"))
    text.erase(0, 3);
  std::istringstream stream(text);
  try {
    pt::read_ini(stream, FTree);
  } catch (const pt::ini_parser_error& e) {
    FTree.clear();
    throw EIniFileError([file = FFileName, line = std::to_string(e.line()), fault = e.message()] {
      return TrFormat("The ini file %s cannot be read in line %s: %s", {file, line, IniLineFault(fault)});
    });
  }
  // Keys before the first section belong to none the program reads; they are dropped so that
  // every top-level node is a section.
  for (auto it = FTree.begin(); it != FTree.end();)
    it = it->second.empty() ? FTree.erase(it) : std::next(it);
}

const pt::iptree* TIniFile::FindSection(std::string_view Section) const {
  const auto it = FTree.find(std::string(Section));
  return it == FTree.not_found() ? nullptr : &it->second;
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const {
  if (const pt::iptree* section = FindSection(Section)) {
    const auto it = section->find(std::string(Ident));
    if (it != section->not_found())
      return it->second.data();
  }
  return std::string(Default);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
  return StrToIntDef(Trim(ReadString(Section, Ident, "")), Default);
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
  for (const std::string_view part : {Section, Ident, Value})
    if (part.find_first_of("\r\n") != std::string_view::npos)
      throw EIniFileError("A line break cannot be written into the ini file " + FFileName);
  // A key must not read back as a section, a comment or part of another key.
  const std::string key = Trim(Ident);
  if (Trim(Section).empty() || key.empty() || key.find('=') != std::string::npos ||
      std::string_view("[;#").find(key.front()) != std::string_view::npos ||
      Section.find(']') != std::string_view::npos)
    throw EIniFileError("\"" + std::string(Section) + "\" / \"" + std::string(Ident) +
                        "\" is no section and key of the ini file " + FFileName);
  auto it = FTree.find(std::string(Section));
  pt::iptree& section = it == FTree.not_found() ? FTree.push_back({std::string(Section), pt::iptree()})->second
                                                : it->second;
  section.put(Key(Ident), std::string(Value));
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view Section) const {
  return FindSection(Section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view Section, std::string_view Ident) const {
  const pt::iptree* section = FindSection(Section);
  return section != nullptr && section->find(std::string(Ident)) != section->not_found();
}

void TIniFile::ReadSection(std::string_view Section, TStringList& Keys) const {
  if (const pt::iptree* section = FindSection(Section))
    for (const auto& [name, value] : *section)
      Keys.Add(name);
}

void TIniFile::ReadSections(TStringList& Sections) const {
  for (const auto& [name, value] : FTree)
    Sections.Add(name);
}

void TIniFile::EraseSection(std::string_view Section) {
  FTree.erase(std::string(Section));
}

void TIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
  auto it = FTree.find(std::string(Section));
  if (it != FTree.not_found())
    it->second.erase(std::string(Ident));
}

std::string TIniFile::Text() const {
  std::ostringstream out;
  for (const auto& [name, section] : FTree) {
    out << '[' << name << "]\n";
    for (const auto& [key, value] : section)
      out << key << '=' << value.data() << '\n';
    out << '\n';
  }
  return out.str();
}

void TIniFile::UpdateFile() const {
  WriteFileAtomically(FFileName, Text());
}

} // namespace fp
