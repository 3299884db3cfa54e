#pragma once
// What no numeric field of a screen may take, typed into every field the engineer can reach:
// text that is no number, the empty-field marker, numbers far beyond any plant, and the numbers
// just outside each field's own range (below and above the refrigerant's range for its
// temperatures). Each must be refused with its message, tell the screen nothing and leave the
// field and every result as they were; only a field that says its range (vaMessage) moves a
// number outside it one step inside the limit passed, for the user to see.

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UiTestSupport.h"

namespace fp::test {

// The bad inputs of Field, as the user types them (the program's number format is English).
inline std::vector<std::string> BadNumbersFor(TCustomNumericalInput& Field) {
  std::vector<std::string> inputs{"NaN", "inf", "1e400", "-1e308", "1e12", "-1e12"};
  const auto text = [](double Value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", Value);
    return std::string(buffer);
  };
  const double lo = Field.Min();
  const double hi = Field.Max();
  if (lo > 0.0)
    inputs.push_back("0");
  if (lo > -1.0)
    inputs.push_back("-1");
  if (std::isfinite(lo) && std::fabs(lo) < 1e11)
    inputs.push_back(text(lo - std::max(0.5, std::fabs(lo) * 0.01)));
  if (std::isfinite(hi) && std::fabs(hi) < 1e11)
    inputs.push_back(text(hi + std::max(0.5, std::fabs(hi) * 0.01)));
  return inputs;
}

// The fields under Screen that the engineer can type into: shown and enabled.
inline std::vector<TCustomNumericalInput*> ReachableFields(QWidget& Screen) {
  std::vector<TCustomNumericalInput*> fields;
  for (TCustomNumericalInput* field : Screen.findChildren<TCustomNumericalInput*>())
    if (field->isVisibleTo(&Screen) && field->isEnabled() && !field->isReadOnly())
      fields.push_back(field);
  return fields;
}

// Types Text into Field as pasted text (any text can arrive so) and leaves the field with Enter.
inline void TypeAndLeave(TCustomNumericalInput& Field, const std::string& Text) {
  Field.setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Field.selectAll();
  QApplication::clipboard()->setText(QString::fromStdString(Text));
  Field.paste();
  QTest::keyClick(&Field, Qt::Key_Return);
  QApplication::processEvents();
}

// Every bad input into every reachable field of Screen (shown, active); Results gives what the
// screen computed or stored, which no refused input may change. Returns how many inputs were
// typed, so that a caller sees the table was not empty.
inline int ExpectEveryBadNumberRefused(QWidget& Screen, TScriptedUser& User,
                                       const std::function<std::string()>& Results) {
  // What the screen's own fields hold (shown or not) is a result too: an input that was refused
  // moves no other field.
  const auto everything = [&Screen, &Results] {
    std::string values = Results();
    for (TCustomNumericalInput* field : Screen.findChildren<TCustomNumericalInput*>())
      values += "|" + std::to_string(field->Handler().StoredValue());
    return values;
  };
  const std::string results = everything();
  int typed = 0;
  const std::vector<TCustomNumericalInput*> fields = ReachableFields(Screen);
  EXPECT_FALSE(fields.empty());
  for (TCustomNumericalInput* field : fields) {
    // As the field keeps it: reading the widget while it has the focus would take its shown
    // (rounded) text as typed.
    const double before = field->Handler().StoredValue();
    const QString shown = field->text();
    QSignalSpy exits(field, &TCustomNumericalInput::exited);
    for (const std::string& input : BadNumbersFor(*field)) {
      SCOPED_TRACE("\"" + input + "\" into " + field->objectName().toStdString() + " (" +
                   field->Handler().FieldName() + ", shown " + shown.toStdString() + ")");
      User.Messages.clear();
      TypeAndLeave(*field, input);
      ++typed;
      if (User.Messages.size() != 1u) {
        ADD_FAILURE() << "refused with one message, not " << User.Messages.size();
        continue;
      }
      EXPECT_EQ(User.Messages[0].Kind, TMessageKind::mkError);
      const std::string& message = User.Messages[0].Text;
      const std::optional<double> number = ReadEnteredNumber(input);
      if (field->Handler().Validate() == TValidate::vaMessage && number && !field->Handler().IsNoNumber(*number)) {
        EXPECT_EQ(message.rfind(field->Handler().FieldName() + ":\nValue = ", 0), 0u) << message;
        EXPECT_NE(message.find("Value must be between"), std::string::npos) << message;
        const double moved = field->Handler().Value();
        EXPECT_TRUE(field->Handler().Min() <= moved && moved <= field->Handler().Max()) << "moved inside: " << moved;
        EXPECT_LE(exits.count(), 1) << "the screen is told of the moved value at most once";
        // Back to the value it had, as the user types it, for the next input and the results.
        TypeAndLeave(*field, shown.toStdString());
        User.Messages.clear();
        exits.clear();
        EXPECT_EQ(everything(), results) << "typed back, the results are those of before";
        continue;
      }
      EXPECT_EQ(exits.count(), 0) << "the screen is told nothing";
      const bool noNumber = message.find("is not a valid numeric input") != std::string::npos;
      const bool outside = message.find("lies outside this range") != std::string::npos;
      EXPECT_TRUE(noNumber || outside) << message;
      if (outside) {
        EXPECT_EQ(message.find(field->Handler().FieldName()), 0u) << "the message names the field: " << message;
      }
      EXPECT_EQ(field->Handler().StoredValue(), before) << "the field keeps its value";
      EXPECT_EQ(everything(), results) << "no result changed";
    }
    EXPECT_FALSE(field->Handler().FieldName().empty()) << field->objectName().toStdString() << " has no name";
    // Back to the value it had, so that the next field starts from the same screen.
    TypeAndLeave(*field, shown.toStdString());
    User.Messages.clear();
  }
  return typed;
}

} // namespace fp::test
