#pragma once
// Qt's own texts in the user's language: the standard buttons, the file dialogs and the context
// menus of text fields come from the translations Qt ships (qtbase_de.qm for German), read from
// the system's Qt translation folder. The program's own texts go through tr() and its catalogue.

#include <memory>
#include <string>

class QTranslator;

namespace fp {

class TQtTranslation {
public:
  TQtTranslation();
  ~TQtTranslation();
  TQtTranslation(const TQtTranslation&) = delete;
  TQtTranslation& operator=(const TQtTranslation&) = delete;

  // Installs Qt's translation for a language code of the session ("de_DE", "de"); English, an
  // empty code or a language Qt has no translation for leave Qt's texts English. Replaces the
  // translation installed before. True when one is installed.
  bool Activate(const std::string& Code);
  // Removes the installed translation.
  void Clear();

private:
  std::unique_ptr<QTranslator> FTranslator;
};

} // namespace fp
