#include "ui/foundation/CNumericalInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include "model/UUserInteraction.h"
#include "properties/CRefrigWrapper.h"
#include "ui/foundation/UViewUtilities.h"
#include "properties/UPhysicalUnits.h"
#include "properties/UNumericSolvers.h"
#include "properties/UText.h"

namespace fp {

namespace {

// Whether Layout (or a layout inside it) holds Widget.
bool LayoutHolds(const QLayout* Layout, const QWidget* Widget) {
  if (Layout == nullptr)
    return false;
  for (int i = 0; i < Layout->count(); ++i) {
    QLayoutItem* item = Layout->itemAt(i);
    if (item->widget() == Widget || LayoutHolds(item->layout(), Widget))
      return true;
  }
  return false;
}


} // namespace

namespace {

// The first characters of Text that fit into Room pixels.
QString FittingStart(const QString& Text, const QFontMetrics& Metrics, int Room) {
  int fit = 0;
  while (fit < Text.size() && Metrics.horizontalAdvance(Text.left(fit + 1)) <= Room)
    ++fit;
  return Text.left(fit);
}

} // namespace

QString FitTextToWidth(const QString& Text, const QFontMetrics& Metrics, int Width) {
  if (Metrics.horizontalAdvance(Text) <= Width)
    return Text;
  const QString dots = QStringLiteral("...");
  // A figure keeps its size when it is cut: only decimals go, an exponent stays ("1.00...E+30",
  // not "1.00000..." that reads as 1), and whole digits that do not fit become an exponent
  // ("1.23...E+8", not "1234..." that reads as a thousand).
  const TFormatSettings& format = ProgramFormatSettings();
  const QString decimal = QRegularExpression::escape(QString(QChar::fromLatin1(format.DecimalSeparator)));
  const QString thousands = QRegularExpression::escape(QString(QChar::fromLatin1(format.ThousandSeparator)));
  const QRegularExpression figure(
      QString::fromUtf8(R"(^([-+\x{2212}]?)(\d(?:\d|%1)*)(?:%2(\d*))?(?:[eE]([-+]?)(\d+))?$)").arg(thousands, decimal));
  const QRegularExpressionMatch parts = figure.match(Text.trimmed());
  if (!parts.hasMatch())
    return FittingStart(Text, Metrics, Width - Metrics.horizontalAdvance(dots)) + dots;
  const QString sign = parts.captured(1);
  const QString whole = parts.captured(2);
  const QString exponentText = parts.captured(5);
  const bool negativeExponent = parts.captured(4) == QStringLiteral("-");
  const QString exponent =
      exponentText.isEmpty() ? QString() : QStringLiteral("E") + (negativeExponent ? "-" : "+") + exponentText;
  const QString shown = Text.trimmed();
  const QString withoutExponent = exponentText.isEmpty() ? shown : shown.left(shown.lastIndexOf(QRegularExpression(QStringLiteral("[eE]"))));
  if (Metrics.horizontalAdvance(sign + whole + dots + exponent) <= Width) {
    QString start = FittingStart(withoutExponent, Metrics, Width - Metrics.horizontalAdvance(dots + exponent));
    if (start.endsWith(QChar::fromLatin1(format.DecimalSeparator)))
      start.chop(1);
    return start + dots + exponent;
  }
  // The whole digits alone are too wide: the figure is written with one whole digit and the
  // power of ten that keeps its size.
  QString digits = whole;
  digits.remove(QChar::fromLatin1(format.ThousandSeparator));
  const int power = static_cast<int>(digits.size()) - 1 + (negativeExponent ? -1 : 1) * exponentText.toInt();
  const QString tail = dots + QStringLiteral("E") + (power < 0 ? "-" : "+") + QString::number(std::abs(power));
  // Without room for a digit before the exponent, the dots alone say that the field holds more.
  if (Metrics.horizontalAdvance(sign + digits.left(1) + tail) > Width)
    return dots;
  const QString mantissa = sign + digits.left(1) + QChar::fromLatin1(format.DecimalSeparator) + digits.mid(1) +
                           parts.captured(3);
  QString start = FittingStart(mantissa, Metrics, Width - Metrics.horizontalAdvance(tail));
  if (start.endsWith(QChar::fromLatin1(format.DecimalSeparator)))
    start.chop(1);
  return start + tail;
}

// ---- the bare field ----

TCustomNumericalInput::TCustomNumericalInput(QWidget* Parent) : TCustomNumericalInput(Parent, false) {}

TCustomNumericalInput::TCustomNumericalInput(QWidget* Parent, bool Saturation) : QLineEdit(Parent) {
  // Every change of the handler's text is shown (the handler tells already while it is being
  // made, before the field holds it), and the field hears of the end of its unit controller. A
  // text shown anew while the user is in the field (another unit set) is what the field then
  // holds: leaving it untouched keeps the value, not the value read back from rounded digits.
  TTextChangeEvent onTextChange = [this](TNumericValueHandler&) {
    if (FLogic && FLogic->Entered())
      FLogic->Enter(FHandler->Text());
    if (!FUnitsWait.Waits(*this, *this))
      UpdateText();
  };
  const auto onFree = TUnitController::TFreeNotifyEvent::Of<&TCustomNumericalInput::ControllerFreed>(this);
  if (Saturation)
    FHandler = std::make_unique<TSaturationPressureHandler>(std::move(onTextChange), onFree);
  else
    FHandler = std::make_unique<TNumericValueHandler>(std::move(onTextChange), onFree);
  // The range message of a field that says so goes to the user as an error box.
  FHandler->SetOnValidationMessage([](TNumericValueHandler&, const std::string& Text) {
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError), Text);
  });
  // What the engineer types is what the project keeps: the field takes only values of its
  // quantity's span, which the project reads back.
  FHandler->SetQuantityLimits(true);
  FLogic = std::make_unique<TNumericInputLogic>(*FHandler);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& Text) {
    FLogic->TextEdited();
    FAsTyped.Edited(Text.toStdU16String(), static_cast<std::size_t>(cursorPosition()));
  });
  setMaxLength(12);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  UpdateText();
}

TCustomNumericalInput::~TCustomNumericalInput() = default;

void TCustomNumericalInput::ControllerFreed(TUnitController& Sender) {
  FHandler->Notification(Sender, TOperation::opRemove);
}

QSize TCustomNumericalInput::sizeHint() const {
  QSize size = QLineEdit::sizeHint();
  // Room for about eight digits, as a field of a selection screen shows them.
  size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
  return size;
}

// Text the user is still typing is no value yet: it is judged, and may be refused with a
// message, when the user leaves the field. A read before that (a save, a report, a copy or a
// switch of units chosen from a menu, none of which takes the focus from the field) gets the
// value the field accepted last: taken unchecked, a typed "-999" or "1e9" would go into the
// project and, once a switch of units rewrote the field, pass for the value it holds. Neither the
// shown (rounded or cut) text nor the typed one ever replaces the value here.
double TCustomNumericalInput::Value() { return FHandler->Value(); }

void TCustomNumericalInput::SetValue(double Value) { FHandler->SetValue(Value); }

double TCustomNumericalInput::ValueInSI() { return FHandler->ValueInSI(); }

void TCustomNumericalInput::SetValueInSI(double Value) { FHandler->SetValueInSI(Value); }
double TCustomNumericalInput::Min() { return FHandler->Min(); }
double TCustomNumericalInput::Max() { return FHandler->Max(); }
void TCustomNumericalInput::SetMin(double Value) { FHandler->SetMin(Value); }
void TCustomNumericalInput::SetMax(double Value) { FHandler->SetMax(Value); }
void TCustomNumericalInput::SetMinMax(double AMin, double AMax) { FHandler->SetMinMax(AMin, AMax); }
void TCustomNumericalInput::SetMinMaxInSI(double AMinInSI, double AMaxInSI) {
  FHandler->SetMinMaxInSI(AMinInSI, AMaxInSI);
}

bool TCustomNumericalInput::IsDefault() { return ValueInSI() == FHandler->DefaultValueInSI(); }

void TCustomNumericalInput::SetAutoTextHint(bool Value) {
  FAutoTextHint = Value;
  UpdateText();
}

void TCustomNumericalInput::SetChangeColorOnTooManyDigits(bool Value) {
  FChangeColorOnTooManyDigits = Value;
  UpdateText();
}

void TCustomNumericalInput::ShowUnitsNow() {
  FUnitsWait.Done();
  UpdateText();
}

void TCustomNumericalInput::UpdateText() {
  if (!FHandler || !FLogic)
    return;
  QString shown = QString::fromStdString(FHandler->Text());
  if (FChangeColorOnTooManyDigits && !FLogic->Entered()) {
    // The text stands inside the style's frame, and the line edit keeps two pixels free on each
    // side of it: measured from the whole field, a cut text came out up to the frame's width too
    // long and lost its last characters under the frame.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() - margins.left() -
                     margins.right() - 4;
    const QString full = shown;
    shown = FitTextToWidth(full, fontMetrics(), room);
    FTextCut = shown != full;
  }
  ShowText(shown);
  if (shown.isEmpty() && FAutoTextHint)
    setPlaceholderText(QString::fromStdString(FHandler->TextHint()));
}

bool TypeNumericKey(QLineEdit& Edit, const QKeyEvent& Event, TDataType DataType, TTextAsTyped& AsTyped) {
  const QString typed = Event.text();
  if (typed.size() != 1 || typed.at(0).unicode() < 0x20 || (Event.modifiers() & Qt::ControlModifier))
    return false;
  const std::optional<char32_t> key = FilterNumericKey(typed.at(0).unicode(), DataType, ProgramFormatSettings());
  if (key) {
    AsTyped.SetKey(typed.at(0).unicode());
    Edit.insert(QString(QChar(static_cast<char16_t>(*key))));
    AsTyped.SetKey(std::nullopt);
  }
  return true;
}

void TCustomNumericalInput::ShowText(const QString& Text) {
  setText(Text);
  FAsTyped.Reset(Text.toStdU16String());
}

void TCustomNumericalInput::keyPressEvent(QKeyEvent* Event) {
  if (FEnterMovesFocus && (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)) {
    focusNextPrevChild(!(Event->modifiers() & Qt::ShiftModifier));
    return;
  }
  if (TypeNumericKey(*this, *Event, FHandler->DataType(), FAsTyped))
    Event->accept();
  else
    QLineEdit::keyPressEvent(Event);
}

void TCustomNumericalInput::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  // A window coming back to the front returns the focus to a field the user never left.
  if (!FLogic->Entered()) {
    FLogic->Enter(FHandler->Text());
    if (FTextCut)
      ShowText(QString::fromStdString(FHandler->Text()));
    FTextCut = false;
  }
  // Tabbing in leaves the text as it is: no selection. A text refused on leaving is selected for
  // mending also when the focus comes back only after the message box has gone.
  if (FSelectOnFocus)
    selectAll();
  else
    deselect();
}

void TCustomNumericalInput::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  // The window lost the focus to another window or a menu: the user has not left the field.
  if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason)
    return;
  if (!FLogic->Entered())
    return;
  FSelectOnFocus = false;
  // A field the screen has not named is named by what the engineer reads beside it.
  if (FHandler->FieldName().empty() || FNamedByLayout) {
    FHandler->SetFieldName(CaptionFromLayout());
    FNamedByLayout = true;
  }
  const TNumericExit exit =
      FLogic->Exit(text().toStdString(), QString::fromStdU16String(FAsTyped.Typed(text().toStdU16String())).toStdString());
  if (exit.ClearText) {
    ShowText(QString());
    if (FAutoTextHint)
      setPlaceholderText(QString::fromStdString(FHandler->TextHint()));
  } else if (!exit.Refocus) {
    UpdateText();
  }
  if (exit.Refocus) {
    // The refused text stays for the user to mend.
    FSelectOnFocus = true;
    QTimer::singleShot(0, this, [this] {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
  }
  if (exit.FireExit)
    emit exited();
}

namespace {

// The grid layout under Root that holds Widget, with the place it has there.
QGridLayout* FindGrid(QLayout* Root, QWidget* Widget, int& Row, int& Column) {
  if (Root == nullptr)
    return nullptr;
  if (auto* grid = qobject_cast<QGridLayout*>(Root)) {
    const int index = grid->indexOf(Widget);
    if (index >= 0) {
      int rowSpan = 0;
      int columnSpan = 0;
      grid->getItemPosition(index, &Row, &Column, &rowSpan, &columnSpan);
      return grid;
    }
  }
  for (int i = 0; i < Root->count(); ++i)
    if (QGridLayout* found = FindGrid(Root->itemAt(i)->layout(), Widget, Row, Column))
      return found;
  return nullptr;
}

QString CaptionOf(QWidget* Widget) {
  if (auto* label = qobject_cast<QLabel*>(Widget))
    return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(Widget))
    return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(Widget))
    return combo->currentText();
  return {};
}

} // namespace

std::string TCustomNumericalInput::CaptionFromLayout() {
  int row = 0;
  int column = 0;
  QGridLayout* grid = parentWidget() != nullptr ? FindGrid(parentWidget()->layout(), this, row, column) : nullptr;
  if (grid == nullptr)
    return {};
  // The nearest caption left of the field in its row (of several in one cell, the one shown).
  QString caption;
  int captionColumn = -1;
  for (int i = 0; i < grid->count(); ++i) {
    int r = 0, c = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(i, &r, &c, &rowSpan, &columnSpan);
    QWidget* widget = grid->itemAt(i)->widget();
    if (widget == nullptr || widget->isHidden() || r > row || r + rowSpan <= row || c >= column || c <= captionColumn)
      continue;
    const QString text = CaptionOf(widget).trimmed();
    if (text.isEmpty())
      continue;
    caption = text;
    captionColumn = c;
  }
  std::string name = RemoveTrailingColon(caption.remove(QLatin1Char('&')).toStdString());
  // "Temperature" is both the evaporating and the condensing one: the group tells which.
  for (QWidget* ancestor = parentWidget(); ancestor != nullptr && !name.empty(); ancestor = ancestor->parentWidget())
    if (auto* group = qobject_cast<QGroupBox*>(ancestor)) {
      const std::string title = RemoveTrailingColon(group->title().remove(QLatin1Char('&')).trimmed().toStdString());
      if (!title.empty())
        name += " (" + title + ")";
      break;
    }
  return name;
}

void TCustomNumericalInput::resizeEvent(QResizeEvent* Event) {
  QLineEdit::resizeEvent(Event);
  if (!FLogic->Entered())
    UpdateText();
}

// ---- the label binding ----

TLabelBinding::TLabelBinding(QWidget& Owner)
    : QObject(&Owner), FOwner(Owner), FLabel(new TBoundLabel(Owner.parentWidget())) {
  FOwner.installEventFilter(this);
}

TLabelBinding::~TLabelBinding() { delete FLabel.data(); }

void TLabelBinding::ShowText(const QString& Text) {
  if (!FLabel)
    return;
  FLabel->setText(Text);
  Place();
}

void TLabelBinding::SetLabelPosition(TLabelPosition Value) {
  FPosition = Value;
  Place();
}

void TLabelBinding::SetLabelSpacing(int Value) {
  FSpacing = Value;
  Place();
}

void TLabelBinding::Place() {
  if (!FLabel || FLabel->parentWidget() == nullptr || LayoutHolds(FLabel->parentWidget()->layout(), FLabel))
    return;
  FLabel->adjustSize();
  const QRect edit = FOwner.geometry();
  const int w = FLabel->width();
  const int h = FLabel->height();
  int x = edit.left();
  int y = edit.top();
  switch (FPosition) {
  case TLabelPosition::lpAbove:
  case TLabelPosition::lpBelow: {
    Qt::Alignment alignment = FLabel->alignment() & Qt::AlignHorizontal_Mask;
    if (FOwner.layoutDirection() == Qt::RightToLeft)
      alignment = alignment == Qt::AlignLeft ? Qt::AlignRight : alignment == Qt::AlignRight ? Qt::AlignLeft : alignment;
    if (alignment & Qt::AlignRight)
      x = edit.left() + edit.width() - w;
    else if (alignment & Qt::AlignHCenter)
      x = edit.left() + (edit.width() - w) / 2;
    y = FPosition == TLabelPosition::lpAbove ? edit.top() - h - FSpacing : edit.top() + edit.height() + FSpacing;
    break;
  }
  case TLabelPosition::lpLeft:
    x = edit.left() - w - FSpacing;
    y = edit.top() + (edit.height() - h) / 2;
    break;
  case TLabelPosition::lpRight:
    x = edit.left() + edit.width() + FSpacing;
    y = edit.top() + (edit.height() - h) / 2;
    break;
  }
  FLabel->move(x, y);
}

bool TLabelBinding::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == &FOwner && FLabel) {
    switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      Place();
      break;
    case QEvent::ParentChange:
      FLabel->setParent(FOwner.parentWidget());
      if (FOwner.parentWidget() != nullptr)
        FLabel->setVisible(FOwner.isVisibleTo(FOwner.parentWidget()));
      Place();
      break;
    case QEvent::Show:
      FLabel->show();
      Place();
      break;
    case QEvent::Hide:
      FLabel->hide();
      break;
    case QEvent::EnabledChange:
      FLabel->setEnabled(FOwner.isEnabled());
      break;
    case QEvent::LayoutDirectionChange:
      FLabel->setLayoutDirection(FOwner.layoutDirection());
      Place();
      break;
    default:
      break;
    }
  }
  return QObject::eventFilter(Watched, Event);
}

// ---- the labeled field ----

TCustomLabeledNumericalInput::TCustomLabeledNumericalInput(QWidget* Parent)
    : TCustomLabeledNumericalInput(Parent, false) {}

TCustomLabeledNumericalInput::TCustomLabeledNumericalInput(QWidget* Parent, bool Saturation)
    : TCustomNumericalInput(Parent, Saturation), FBinding(new TLabelBinding(*this)) {
  EditLabel()->setBuddy(this);
  UpdateText();
}

void TCustomLabeledNumericalInput::UpdateText() {
  TCustomNumericalInput::UpdateText();
  if (FBinding != nullptr)
    FBinding->ShowText(QString::fromStdString(UnitStr()));
}

// ---- the saturation field ----

TLabeledSaturationPressureInput::TLabeledSaturationPressureInput(QWidget* Parent)
    : TCustomLabeledNumericalInput(Parent, true) {}

TSaturationPressureHandler& TLabeledSaturationPressureInput::SaturationHandler() const {
  return static_cast<TSaturationPressureHandler&>(Handler());
}

void TLabeledSaturationPressureInput::SetMin(double Value) {
  if (Refrigerant() == nullptr)
    TCustomLabeledNumericalInput::SetMin(Value);
}

void TLabeledSaturationPressureInput::SetMax(double Value) {
  if (Refrigerant() == nullptr)
    TCustomLabeledNumericalInput::SetMax(Value);
}

double TLabeledSaturationPressureInput::TDewTMean(double TMean) {
  double result = TemperatureInC() + ZeroCelsius;
  if (!FOnGetHEvapIn || Refrigerant() == nullptr)
    return result;
  double hEvapIn = 0.0;
  FOnGetHEvapIn(hEvapIn);
  double tDew = UndefinedValue;
  if (!Refrigerant()->EvapTDewTMeanHEvapIn(TMean, hEvapIn, tDew) || !IsDefined(tDew))
    return UndefinedValue;
  return tDew;
}

namespace {
// How many kelvin a mean-temperature limit moves inwards at most to find one the conversion serves.
constexpr int MeanLimitSteps = 200;
} // namespace

bool TLabeledSaturationPressureInput::TMeanLimits(double& TMin, double& TMax) {
  if (!FOnGetHEvapIn || Refrigerant() == nullptr)
    return false;
  double tDewMin = 0.0;
  double tDewMax = 0.0;
  if (!SaturationHandler().DewTemperatureLimits(tDewMin, tDewMax))
    return false;
  double hEvapIn = 0.0;
  FOnGetHEvapIn(hEvapIn);
  // The conversion may fail at the ends of the range (near the critical point, for one): each
  // end moves inwards a kelvin at a time to the first dew temperature it serves both ways.
  const auto meanOf = [&](double TDew, double Step, double& TMean) {
    for (int i = 0; i <= MeanLimitSteps; ++i, TDew += Step) {
      double tDewBack = UndefinedValue;
      if (TDew < tDewMin || TDew > tDewMax)
        return false;
      if (Refrigerant()->EvapTMeanTDewHEvapIn(TDew, hEvapIn, TMean) && IsDefined(TMean) &&
          Refrigerant()->EvapTDewTMeanHEvapIn(TMean, hEvapIn, tDewBack) && IsDefined(tDewBack))
        return true;
    }
    return false;
  };
  return meanOf(tDewMin, 1.0, TMin) && meanOf(tDewMax, -1.0, TMax) && TMin <= TMax;
}

double TLabeledSaturationPressureInput::TMeanTDew(double TDew) {
  double result = TemperatureInC() + ZeroCelsius;
  if (!FOnGetHEvapIn || Refrigerant() == nullptr)
    return result;
  double hEvapIn = 0.0;
  FOnGetHEvapIn(hEvapIn);
  double tMean = result;
  if (Refrigerant()->EvapTMeanTDewHEvapIn(TDew, hEvapIn, tMean))
    result = tMean;
  return result;
}

} // namespace fp
