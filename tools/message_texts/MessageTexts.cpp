// Writes the texts of data sources that the program shows through its translation (family
// descriptions of the picture database, the labels of its drawings, for example) as a message
// template, so that the German catalogue is kept in step with the data as it is with the code.
// Each text carries the file and line it comes from.
//
//   fp_message_texts <source folder> <template file> <source>...
//
// A source is a comma-separated file below the source folder with the column to take, headed by
// its column names (data/PictureDB/ProductFamilies.csv:Description; empty cells are skipped), or
// a folder of SVG drawings (data/pictures/systems/), whose text elements are labels: those with
// two letters in a row (a word, not a point's name like "3s").
//
// A source that begins with "catalogue:" holds catalogue texts, which the program shows through
// their own context and by their number patterns ("solder %1 mm" for "solder 12 mm"):
// catalogue:data/PerformanceDB/TableFilters.csv:ProductFamily. Its column "*" stands for every
// column a code-number grid shows (all but the first, the type designation and those beginning
// with "_"); its column "ProductId" takes only the product names that are wording.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "properties/UCatalogueText.h"
#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fs = std::filesystem;
using namespace fp;

namespace {

struct TMessage {
  std::string Context;
  std::string Text;
  std::vector<std::string> References;
};

std::string Quoted(const std::string& Text) {
  std::string result = "\"";
  for (const char c : Text) {
    switch (c) {
    case '\\': result += "\\\\"; break;
    case '"': result += "\\\""; break;
    case '\n': result += "\\n"; break;
    case '\t': result += "\\t"; break;
    case '\r': break;
    default: result += c;
    }
  }
  return result + "\"";
}

void AddMessage(const std::string& Text, const std::string& Reference, std::vector<TMessage>& Messages,
                std::map<std::string, std::size_t>& Index, const std::string& Context = {}) {
  const std::string key = Context + '\x04' + Text;
  const auto found = Index.find(key);
  if (found != Index.end()) {
    Messages[found->second].References.push_back(Reference);
  } else {
    Index.emplace(key, Messages.size());
    Messages.push_back({Context, Text, {Reference}});
  }
}

std::string XmlText(std::string Text) {
  for (const auto& [entity, plain] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                      std::pair{"&apos;", "'"}, std::pair{"&amp;", "&"}})
    Text = ReplaceAll(Text, entity, plain);
  return Text;
}

void ReadDrawings(const fs::path& Root, const std::string& Folder, std::vector<TMessage>& Messages,
                  std::map<std::string, std::size_t>& Index) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(Root / Folder))
    if (entry.path().extension() == ".svg")
      files.push_back(entry.path());
  if (files.empty())
    throw EFrostplannerError("\"" + Folder + "\" holds no drawing");
  std::sort(files.begin(), files.end());
  // A label is worth translating when it holds a word: two letters in a row (not a lone "A"
  // naming a point of the drawing).
  const auto holdsWord = [](const std::string& Text) {
    const auto letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
    for (std::size_t i = 1; i < Text.size(); ++i)
      if (letter(Text[i - 1]) && letter(Text[i]))
        return true;
    return false;
  };
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      // Each <text ...>label</text> of the line (a label holds no markup of its own).
      for (std::size_t at = line.find("<text"); at != std::string::npos; at = line.find("<text", at)) {
        const std::size_t after = at + 5;
        at = after;
        if (after < line.size() && line[after] != '>' && line[after] != ' ' && line[after] != '\t')
          continue; // <textPath> and the like
        const std::size_t open = line.find('>', after);
        if (open == std::string::npos)
          break;
        const std::size_t close = line.find('<', open + 1);
        if (close == std::string::npos || line.compare(close, 7, "</text>") != 0)
          continue;
        const std::string text = XmlText(line.substr(open + 1, close - open - 1));
        if (holdsWord(text))
          AddMessage(text, fs::relative(file, Root).generic_string() + ":" + std::to_string(number), Messages, Index);
        at = close + 7;
      }
    }
  }
}

void ReadColumn(const fs::path& Root, const std::string& Source, const std::string& Column,
                std::vector<TMessage>& Messages, std::map<std::string, std::size_t>& Index, bool Catalogue) {
  std::ifstream in(Root / Source, std::ios::binary);
  if (!in)
    throw EFrostplannerError("Cannot read \"" + (Root / Source).string() + "\"");
  std::string line;
  int number = 0;
  std::vector<int> columns;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (Trim(line).empty())
      continue;
    const std::vector<std::string> cells = SplitDelimited(line, ',', true);
    if (names.empty()) {
      names = cells;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string name = Trim(cells[i]);
        const bool shown = i > 0 && !name.empty() && name.front() != '_' && name != "Type designation";
        if (Column == "*" ? (Catalogue && shown) : name == Column)
          columns.push_back(static_cast<int>(i));
      }
      if (columns.empty())
        throw EFrostplannerError("\"" + Source + "\" has no column \"" + Column + "\"");
      continue;
    }
    for (const int column : columns) {
      if (static_cast<std::size_t>(column) >= cells.size() || Trim(cells[column]).empty())
        continue;
      const std::string reference = Source + ":" + std::to_string(number);
      if (!Catalogue)
        AddMessage(cells[column], reference, Messages, Index);
      else if (Column != "ProductId" || IsWordedProductName(cells[column]))
        AddMessage(CatalogueTextPattern(Trim(cells[column])), reference, Messages, Index,
                   std::string(CatalogueTextContext));
    }
  }
  if (names.empty())
    throw EFrostplannerError("\"" + Source + "\" has no line of column names");
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: fp_message_texts <source folder> <template file> <table source>:<column> | <folder>/...\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    std::vector<TMessage> messages;
    std::map<std::string, std::size_t> index;
    for (int i = 3; i < argc; ++i) {
      const std::string argument = argv[i];
      if (!argument.empty() && argument.back() == '/') {
        ReadDrawings(root, argument, messages, index);
        continue;
      }
      const std::string prefix = std::string(CatalogueTextContext) + ":";
      const bool catalogue = argument.rfind(prefix, 0) == 0;
      const std::string source = catalogue ? argument.substr(prefix.size()) : argument;
      const std::size_t colon = source.rfind(':');
      if (colon == std::string::npos)
        throw EFrostplannerError("\"" + argument + "\" names no column (<table source>:<column>)");
      ReadColumn(root, source.substr(0, colon), source.substr(colon + 1), messages, index, catalogue);
    }
    std::ostringstream out;
    out << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const TMessage& message : messages) {
      out << "\n#:";
      for (const std::string& reference : message.References)
        out << ' ' << reference;
      out << '\n';
      if (!message.Context.empty())
        out << "msgctxt " << Quoted(message.Context) << '\n';
      out << "msgid " << Quoted(message.Text) << "\nmsgstr \"\"\n";
    }
    const fs::path target = argv[2];
    const fs::path aside = target.string() + ".new";
    {
      std::ofstream file(aside, std::ios::binary | std::ios::trunc);
      file << out.str();
      if (!file.flush())
        throw EFrostplannerError("Cannot write \"" + aside.string() + "\"");
    }
    fs::rename(aside, target);
  } catch (const std::exception& e) {
    std::cerr << "fp_message_texts: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
