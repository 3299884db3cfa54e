#pragma once
// Helpers of the widget tests: the user's number format and a scripted user, each for the length
// of a test.

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

#include <deque>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/UUserInteraction.h"
#include "properties/UText.h"

// QStrings in test failures as text.
inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

namespace fp::test {

// A double click as the window system sends it: a click, the second press, its release. Qt's
// test double click is the second press alone and leaves the button held for the rest of the
// run: later tests' widgets then saw a button down and drew or selected as under a drag.
inline void DoubleClick(QWidget* Target, QPoint At, Qt::KeyboardModifiers Modifiers = {}) {
  QTest::mouseClick(Target, Qt::LeftButton, Modifiers, At);
  QTest::mouseDClick(Target, Qt::LeftButton, Modifiers, At);
  QTest::mouseRelease(Target, Qt::LeftButton, Modifiers, At);
}

// Text typed key by key as a keyboard of any layout types it: each character arrives as the text
// of its key, whatever script it is of (QTest's key clicks carry Latin-1 characters only).
inline void TypeKeys(QWidget* Target, const QString& Text) {
  for (const QChar c : Text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(Target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(Target, &release);
  }
}

// The program's number format with a decimal comma (a German user) until the guard goes.
class TGermanNumbers {
public:
  TGermanNumbers() : FSaved(ProgramFormatSettings()) {
    ProgramFormatSettings().DecimalSeparator = ',';
    ProgramFormatSettings().ThousandSeparator = '.';
    ProgramFormatSettings().ListSeparator = ';';
  }
  ~TGermanNumbers() { ProgramFormatSettings() = FSaved; }
  TGermanNumbers(const TGermanNumbers&) = delete;
  TGermanNumbers& operator=(const TGermanNumbers&) = delete;

private:
  TFormatSettings FSaved;
};

// The program's number format of a user's locale until the guard goes: Swiss German (a decimal
// point, the apostrophe U+2019 between thousands) or Canadian French (a decimal comma, the
// no-break space U+00A0), each mark that is more than one byte standing as a blank, as the
// session sets them.
class TUserNumbers {
public:
  static TFormatSettings SwissGerman() { return {'.', ' ', ',', U'\u2019'}; }
  static TFormatSettings CanadianFrench() { return {',', ' ', ';', U'\u00A0'}; }

  explicit TUserNumbers(const TFormatSettings& Format) : FSaved(ProgramFormatSettings()) {
    ProgramFormatSettings() = Format;
  }
  ~TUserNumbers() { ProgramFormatSettings() = FSaved; }
  TUserNumbers(const TUserNumbers&) = delete;
  TUserNumbers& operator=(const TUserNumbers&) = delete;

private:
  TFormatSettings FSaved;
};

struct TRecordedMessage {
  TMessageKind Kind;
  std::string Title;
  std::string Text;
};

// A user who answers as the test scripts it: every message and question is recorded, questions
// take the queued answers in order (the safe answer once the queue is empty). Installed for the
// lifetime of the object.
class TScriptedUser final : public IUserInteraction {
public:
  TScriptedUser() : FScope(*this) {}

  void Notify(TMessageKind Kind, const std::string& Title, const std::string& Text) override {
    Messages.push_back({Kind, Title, Text});
  }
  bool Ask(TMessageKind Kind, const std::string& Title, const std::string& Text, bool SafeAnswer) override {
    Messages.push_back({Kind, Title, Text});
    return Next(Answers, SafeAnswer);
  }
  int Choose(TMessageKind Kind, const std::string& Title, const std::string& Text, const std::vector<std::string>&,
             int SafeChoice) override {
    Messages.push_back({Kind, Title, Text});
    return Next(Choices, SafeChoice);
  }
  std::optional<std::string> InputText(const std::string& Title, const std::string& Prompt,
                                       const std::string& Initial) override {
    Messages.push_back({TMessageKind::mkConfirmation, Title, Prompt + "|" + Initial});
    return Next(Texts, std::optional<std::string>());
  }
  TScriptedUser* operator->() { return this; }

  std::vector<TRecordedMessage> Messages;
  std::deque<bool> Answers;
  std::deque<int> Choices;
  std::deque<std::optional<std::string>> Texts;

private:
  template <class T>
  static T Next(std::deque<T>& Queue, T Safe) {
    if (Queue.empty())
      return Safe;
    T answer = std::move(Queue.front());
    Queue.pop_front();
    return answer;
  }

  TScopedUserInteraction FScope;
};

// The system's temporary folder is Folder while it lives (what a writer puts aside goes there).
class TTemporaryFolder {
public:
  explicit TTemporaryFolder(const std::filesystem::path& Folder) : FOld(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QByteArray::fromStdString(Folder.string()));
  }
  ~TTemporaryFolder() {
    if (FOld.isEmpty())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", FOld);
  }
  TTemporaryFolder(const TTemporaryFolder&) = delete;
  TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

private:
  QByteArray FOld;
};

} // namespace fp::test
