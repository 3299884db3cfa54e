#pragma once
// The program ini: a small text file of sections and "key=value" lines in the settings folder. It
// holds the recent projects and the database downloads waiting to be installed. Section and key
// names compare without regard to case; the file is read whole when opened and written whole,
// through a temporary file renamed over the old one, when UpdateFile is called.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <boost/property_tree/ptree.hpp>

#include "properties/CStringList.h"
#include "properties/UExceptions.h"

namespace fp {

// An ini file that cannot be read as one; the message names the file and the line. The program's
// ini is read before the language of the texts is chosen: a message that may be told later is
// composed again, in the language then in force, by Retold.
class EIniFileError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
  explicit EIniFileError(std::function<std::string()> Compose)
      : EFrostplannerError(Compose()), FCompose(std::move(Compose)) {}
  std::string Retold() const { return FCompose ? FCompose() : std::string(what()); }
  // The composer of the message (empty for a message composed once).
  const std::function<std::string()>& Composer() const { return FCompose; }

private:
  std::function<std::string()> FCompose;
};

class TIniFile {
public:
  // Reads FileName; a missing file is an empty ini. A file that is no ini (a line without "=",
  // an unclosed "[", a section or key given twice) raises EIniFileError; nothing of it is kept.
  explicit TIniFile(std::string FileName);

  std::string ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const;
  // Default when the key is missing or holds no whole number.
  int ReadInteger(std::string_view Section, std::string_view Ident, int Default) const;
  // "0" is false, any other number true; Default when missing or no number.
  bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
  // Creates or replaces the key. A value that would break the line ("\r", "\n") raises
  // EIniFileError; surrounding blanks are not kept by the format.
  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
  void WriteInteger(std::string_view Section, std::string_view Ident, int Value);
  void WriteBool(std::string_view Section, std::string_view Ident, bool Value);

  bool SectionExists(std::string_view Section) const;
  bool ValueExists(std::string_view Section, std::string_view Ident) const;
  // Appends the key names of Section in file order.
  void ReadSection(std::string_view Section, TStringList& Keys) const;
  void ReadSections(TStringList& Sections) const;
  void EraseSection(std::string_view Section);
  void DeleteKey(std::string_view Section, std::string_view Ident);

  // Writes the whole file (temporary file, then rename); raises EFileWriteError, leaving the old
  // file as it was.
  void UpdateFile() const;
  // The file's text as UpdateFile writes it.
  std::string Text() const;
  const std::string& FileName() const { return FFileName; }

private:
  const boost::property_tree::iptree* FindSection(std::string_view Section) const;

  std::string FFileName;
  boost::property_tree::iptree FTree;
};

} // namespace fp
