// Writes the texts of database sources that the program shows through its translation (family
// descriptions of the picture database, for example) as a message template, so that the German
// catalogue is kept in step with the data as it is with the code. Each text carries the file and
// line it comes from.
//
//   fp_message_texts <source folder> <template file> <table source>:<column>...
//
// A table source is a comma-separated file below the source folder, headed by its column names
// (data/PictureDB/ProductFamilies.csv:Description); empty cells are skipped.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "properties/UExceptions.h"
#include "properties/UText.h"

namespace fs = std::filesystem;
using namespace fp;

namespace {

struct TMessage {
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

void ReadColumn(const fs::path& Root, const std::string& Source, const std::string& Column,
                std::vector<TMessage>& Messages, std::map<std::string, std::size_t>& Index) {
  std::ifstream in(Root / Source, std::ios::binary);
  if (!in)
    throw EFrostplannerError("Cannot read \"" + (Root / Source).string() + "\"");
  std::string line;
  int number = 0;
  int column = -1;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (Trim(line).empty())
      continue;
    const std::vector<std::string> cells = SplitDelimited(line, ',', true);
    if (column < 0) {
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (Trim(cells[i]) == Column)
          column = static_cast<int>(i);
      if (column < 0)
        throw EFrostplannerError("\"" + Source + "\" has no column \"" + Column + "\"");
      continue;
    }
    if (static_cast<std::size_t>(column) >= cells.size() || Trim(cells[column]).empty())
      continue;
    const std::string& text = cells[column];
    const std::string reference = Source + ":" + std::to_string(number);
    const auto found = Index.find(text);
    if (found != Index.end()) {
      Messages[found->second].References.push_back(reference);
    } else {
      Index.emplace(text, Messages.size());
      Messages.push_back({text, {reference}});
    }
  }
  if (column < 0)
    throw EFrostplannerError("\"" + Source + "\" has no line of column names");
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: fp_message_texts <source folder> <template file> <table source>:<column>...\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    std::vector<TMessage> messages;
    std::map<std::string, std::size_t> index;
    for (int i = 3; i < argc; ++i) {
      const std::string argument = argv[i];
      const std::size_t colon = argument.rfind(':');
      if (colon == std::string::npos)
        throw EFrostplannerError("\"" + argument + "\" names no column (<table source>:<column>)");
      ReadColumn(root, argument.substr(0, colon), argument.substr(colon + 1), messages, index);
    }
    std::ostringstream out;
    out << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const TMessage& message : messages) {
      out << "\n#:";
      for (const std::string& reference : message.References)
        out << ' ' << reference;
      out << "\nmsgid " << Quoted(message.Text) << "\nmsgstr \"\"\n";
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
