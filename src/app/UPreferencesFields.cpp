#include "app/UPreferencesFields.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "model/UUserInteraction.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


// Turns Enter into a move of the focus and swallows it.
class TEnterMovesFocus final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress)
      return false;
    auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
      return false;
    if (auto* widget = qobject_cast<QWidget*>(Watched)) {
      QWidget* next = (key->modifiers() & Qt::ShiftModifier) ? widget->previousInFocusChain() : widget->nextInFocusChain();
      // The chain passes through the widget's own children (a spin box's line edit).
      while (next != nullptr && next != widget && (!next->isEnabled() || !next->isVisible() ||
                                                   next->focusPolicy() == Qt::NoFocus || widget->isAncestorOf(next)))
        next = (key->modifiers() & Qt::ShiftModifier) ? next->previousInFocusChain() : next->nextInFocusChain();
      if (next != nullptr)
        next->setFocus(Qt::TabFocusReason);
    }
    return true;
  }
};

} // namespace

TPreferencesNumbers::TPreferencesNumbers(std::vector<TPreferencesNumber> Fields)
    : FFields(std::move(Fields)), FValues(FFields.size(), 0.0) {}

int TPreferencesNumbers::IndexOf(std::string_view Name) const {
  for (std::size_t i = 0; i < FFields.size(); ++i)
    if (Name == FFields[i].Name)
      return static_cast<int>(i);
  return -1;
}

bool TPreferencesNumbers::Enter(int Index, double ValueSI) {
  const TPreferencesNumber& field = Field(Index);
  if (field.RefusedMessage != nullptr && ValueSI <= 0.0) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), fp::tr(field.RefusedMessage));
    return false;
  }
  FValues.at(static_cast<std::size_t>(Index)) = std::clamp(ValueSI, field.Min, field.Max);
  return true;
}

TPreferencesNumberEdits::TPreferencesNumberEdits(const TPreferencesNumbers& Numbers, TUnitController* Units,
                                                 TEnterEvent Enter)
    : FNumbers(Numbers), FUnits(Units), FEnter(std::move(Enter)), FEdits(static_cast<std::size_t>(Numbers.Count())) {}

TCustomNumericalInput* TPreferencesNumberEdits::AddRow(QGridLayout& Grid, int Row, int Field, QWidget& Parent) {
  const TPreferencesNumber& field = FNumbers.Field(Field);
  const bool plain = field.Family == TUnitConvFamilyType::ufNumber;
  TCustomNumericalInput* edit = nullptr;
  QLabel* unit = nullptr;
  if (plain) {
    edit = new TNumericalInput(&Parent);
    if (field.UnitText != nullptr)
      unit = new QLabel(QString::fromUtf8(field.UnitText), &Parent);
  } else {
    auto* labeled = new TLabeledNumericalInput(&Parent);
    edit = labeled;
    unit = labeled->EditLabel();
  }
  edit->setObjectName(QString::fromLatin1(field.Name));
  // What the page keeps lies inside its own limits, which it pulls every entry onto: the edit
  // needs none of its quantity.
  edit->Handler().SetQuantityLimits(false);
  edit->SetUnitController(FUnits);
  edit->SetUnitFamily(field.Family);
  TNumericValueHandler& handler = edit->Handler();
  handler.SetNumericType(field.GeneralFormat ? TNumericType::ntGeneral : TNumericType::ntFixed);
  // A small figure in the general format reads with all its leading zeros ("0.000045" m): the
  // field has room for the twelve characters it takes, not for the eight digits of a field in
  // fixed decimals.
  if (field.GeneralFormat)
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0.0000000000")) + 12);
  handler.SetDecimals(static_cast<std::uint16_t>(field.Decimals));
  if (!plain)
    handler.SetSignificantDigits(4);
  // The page pulls entries onto its limits; the edit itself takes every number, and an emptied
  // edit keeps its value.
  handler.SetValidate(TValidate::vaSilent);
  FEdits.at(static_cast<std::size_t>(Field)) = edit;
  QObject::connect(edit, &TCustomNumericalInput::exited, edit, [this, edit, Field] {
    if (!FEnter || FEnter(Field, edit->ValueInSI()))
      return;
    // Refused: the edit shows the kept value again and takes the focus back.
    edit->SetValueInSI(FNumbers.Value(Field));
    QTimer::singleShot(0, edit, [edit] {
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
    });
  });
  if (field.Caption[0] != '\0') {
    auto* caption = new QLabel(Q(fp::tr(field.Caption)), &Parent);
    caption->setBuddy(edit);
    caption->setWordWrap(true);
    Grid.addWidget(caption, Row, 0);
  }
  Grid.addWidget(edit, Row, 1);
  if (unit != nullptr)
    Grid.addWidget(unit, Row, 2);
  return edit;
}

TCustomNumericalInput* TPreferencesNumberEdits::Edit(int Field) const { return FEdits.at(static_cast<std::size_t>(Field)); }

void TPreferencesNumberEdits::Refresh() const {
  for (std::size_t i = 0; i < FEdits.size(); ++i)
    if (FEdits[i] != nullptr)
      FEdits[i]->SetValueInSI(FNumbers.Value(static_cast<int>(i)));
}

QSpinBox* PreferencesSpinEdit(const char* Name, int Min, int Max, QWidget& Parent,
                              const std::function<void(int Value)>& Changed) {
  auto* spin = new QSpinBox(&Parent);
  spin->setObjectName(QString::fromLatin1(Name));
  spin->setRange(Min, Max);
  spin->setKeyboardTracking(false);
  MoveFocusOnEnter(*spin);
  QObject::connect(spin, &QSpinBox::valueChanged, spin, Changed);
  return spin;
}

void MoveFocusOnEnter(QWidget& Widget) { Widget.installEventFilter(new TEnterMovesFocus(&Widget)); }

bool ShowNestedPage(QWidget& View, const char* Name) {
  QWidget* control = View.objectName() == QLatin1String(Name) ? &View : View.findChild<QWidget*>(QString::fromLatin1(Name));
  if (control == nullptr)
    return false;
  for (QWidget* w = control; w != nullptr && w != &View; w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (stack == nullptr)
      continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      tabs->setCurrentWidget(w);
    else
      stack->setCurrentWidget(w);
  }
  return true;
}

} // namespace fp
