#pragma once
// Reads back what the spreadsheet export wrote, with the unzip program: the entries of the
// workbook and the text of every cell of its first sheet by cell reference ("A1").

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace fp::test {

// The standard output of a shell command (stderr discarded).
inline std::string CommandOutput(const std::string& Command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((Command + " 2>/dev/null").c_str(), "r"), ::pclose);
  if (!pipe)
    return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
    out.append(buffer, n);
  return out;
}

inline std::string Quoted(const std::filesystem::path& Path) { return "'" + Path.string() + "'"; }

// "unzip -l": the listing of the archive's entries.
inline std::string ZipListing(const std::filesystem::path& Workbook) {
  return CommandOutput("unzip -l " + Quoted(Workbook));
}

// One entry of the archive as text.
inline std::string ZipEntry(const std::filesystem::path& Workbook, const std::string& Entry) {
  return CommandOutput("unzip -p " + Quoted(Workbook) + " " + Entry);
}

inline std::string XmlText(std::string Text) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                 {"&apos;", "'"}, {"&amp;", "&"}}) {
    for (std::size_t at = Text.find(from); at != std::string::npos; at = Text.find(from, at + to.size()))
      Text.replace(at, from.size(), to);
  }
  return Text;
}

// The texts of the first sheet by cell reference; cells without a value are left out.
inline std::map<std::string, std::string> WorkbookCells(const std::filesystem::path& Workbook) {
  std::vector<std::string> shared;
  const std::string strings = ZipEntry(Workbook, "xl/sharedStrings.xml");
  const std::regex item("<si>(?:<t[^>]*>([^<]*)</t>|<t/>)</si>");
  for (auto it = std::sregex_iterator(strings.begin(), strings.end(), item); it != std::sregex_iterator(); ++it)
    shared.push_back(XmlText((*it)[1].str()));

  std::map<std::string, std::string> cells;
  const std::string sheet = ZipEntry(Workbook, "xl/worksheets/sheet1.xml");
  const std::regex cell("<c r=\"([A-Z]+[0-9]+)\"([^>/]*)(?:/>|>(.*?)</c>)");
  const std::regex value("<v>([^<]*)</v>");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell); it != std::sregex_iterator(); ++it) {
    const std::string attributes = (*it)[2].str();
    const std::string body = (*it)[3].str();
    std::smatch v;
    if (!std::regex_search(body, v, value))
      continue;
    if (attributes.find("t=\"s\"") != std::string::npos) {
      const std::size_t index = std::stoul(v[1].str());
      cells[(*it)[1].str()] = index < shared.size() ? shared[index] : "<missing shared string>";
    } else {
      cells[(*it)[1].str()] = XmlText(v[1].str());
    }
  }
  return cells;
}

} // namespace fp::test
