#include "app/CQtStyleManager.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "ui/foundation/UGraphicLook.h"

// The style sheet is a resource of the application library; a static library's resources are
// registered by hand, outside any namespace.
static void InitAppStyleResources() { Q_INIT_RESOURCE(AppStyles); }

namespace fp {

namespace {

// The key of QStyleFactory that names the style (keys carry their capitals: "Fusion").
QString FactoryKey(const QString& Name) {
  for (const QString& key : QStyleFactory::keys())
    if (key.compare(Name, Qt::CaseInsensitive) == 0)
      return key;
  return Name;
}

bool IsProgramStyle(const std::string& Name) { return SameText(Name, ProgramStyleName); }

} // namespace

namespace {

// The rules of Sheet whose selectors name the widget class Kind, comments left out.
QString RulesFor(const QString& Text, QLatin1String Kind) {
  QString sheet = Text;
  for (qsizetype start = sheet.indexOf(QLatin1String("/*")); start >= 0; start = sheet.indexOf(QLatin1String("/*"), start)) {
    const qsizetype end = sheet.indexOf(QLatin1String("*/"), start + 2);
    sheet.remove(start, end < 0 ? sheet.size() - start : end + 2 - start);
  }
  QString rules;
  qsizetype at = 0;
  while (at < sheet.size()) {
    const qsizetype open = sheet.indexOf(QLatin1Char('{'), at);
    const qsizetype close = open < 0 ? -1 : sheet.indexOf(QLatin1Char('}'), open);
    if (close < 0)
      break;
    const QString selector = sheet.mid(at, open - at);
    if (selector.contains(Kind))
      rules += selector.trimmed() + QLatin1Char(' ') + sheet.mid(open, close - open + 1) + QLatin1Char('\n');
    at = close + 1;
  }
  return rules;
}

// The widgets that take the whole sheet: the top bar's rules reach its menu bar and view buttons
// as its children.
bool TakesWholeSheet(const QWidget& Widget) {
  return qobject_cast<const QMenuBar*>(&Widget) != nullptr || qobject_cast<const QMenu*>(&Widget) != nullptr ||
         Widget.objectName() == QLatin1String("PanelMenu");
}

} // namespace

TVarnoltStyle::TVarnoltStyle(QString Sheet)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), FSheet(std::move(Sheet)),
      FButtonSheet(RulesFor(FSheet, QLatin1String("QPushButton"))),
      FProgressSheet(RulesFor(FSheet, QLatin1String("QProgressBar"))) {
  setObjectName(QString::fromLatin1(ProgramStyleName.data(), static_cast<int>(ProgramStyleName.size())));
}

const QString& TVarnoltStyle::SheetFor(const QWidget& Widget) const {
  static const QString none;
  if (FSheet.isEmpty())
    return none;
  if (qobject_cast<const QPushButton*>(&Widget) != nullptr)
    return FButtonSheet;
  if (qobject_cast<const QProgressBar*>(&Widget) != nullptr)
    return FProgressSheet;
  return TakesWholeSheet(Widget) ? FSheet : none;
}

bool TVarnoltStyle::HasProgramSheet(const QWidget& Widget) {
  const auto* style = qobject_cast<const TVarnoltStyle*>(QApplication::style());
  if (style == nullptr || style->FSheet.isEmpty())
    return false;
  if (const QString& own = style->SheetFor(Widget); !own.isEmpty() && Widget.styleSheet().startsWith(own))
    return true;
  for (const QWidget* widget = &Widget; widget != nullptr; widget = widget->parentWidget())
    if (widget->styleSheet().startsWith(style->FSheet))
      return true;
  return false;
}

void TVarnoltStyle::polish(QWidget* Widget) {
  QProxyStyle::polish(Widget);
  // The widget's own rules come after the program's, so that they win as they did over the
  // application's sheet. Setting the sheet polishes the widget again, through this style, which
  // then finds the sheet in place.
  if (Widget == nullptr)
    return;
  const QString& sheet = SheetFor(*Widget);
  if (sheet.isEmpty() || HasProgramSheet(*Widget))
    return;
  Widget->setStyleSheet(sheet + Widget->styleSheet());
}

void TVarnoltStyle::Withdraw() {
  const QString sheet = std::exchange(FSheet, QString());
  if (sheet.isEmpty())
    return;
  for (QWidget* widget : QApplication::allWidgets())
    for (const QString* given : std::initializer_list<const QString*>{&sheet, &FButtonSheet, &FProgressSheet})
      if (!given->isEmpty() && widget->styleSheet().startsWith(*given)) {
        widget->setStyleSheet(widget->styleSheet().mid(given->size()));
        break;
      }
}

int TVarnoltStyle::styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                             QStyleHintReturn* Return) const {
  if (Hint == QStyle::SH_ComboBox_Popup)
    return 0;
  return QProxyStyle::styleHint(Hint, Option, Widget, Return);
}

QPalette TVarnoltStyle::standardPalette() const {
  // Cool greys around the deep blue of the logo.
  QPalette palette(QColor(0xF3, 0xF5, 0xF7));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF2, 0xF6));
  palette.setColor(QPalette::Button, QColor(0xE8, 0xED, 0xF2));
  palette.setColor(QPalette::Highlight, QColor(0x01, 0x57, 0x9B));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, QColor(0x01, 0x57, 0x9B));
  palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  return palette;
}

QString VarnoltStyleSheet() {
  InitAppStyleResources();
  QFile file(QStringLiteral(":/styles/Varnolt.qss"));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

namespace {

// The desktop's style, as the application had it before the program set one (a program started
// again in the same process finds its own style in place).
std::string DesktopStyle() {
  static const std::string key = [] {
    const QStyle* style = QApplication::style();
    if (style == nullptr || qobject_cast<const TVarnoltStyle*>(style) != nullptr || style->name().isEmpty())
      return std::string("Fusion");
    return FactoryKey(style->name()).toStdString();
  }();
  return key;
}

} // namespace

TQtStyleManager::TQtStyleManager(QApplication& Application) : FApplication(Application), FSystem(DesktopStyle()) {
  // The style in use: the one a manager set last, else the application's.
  const std::string active = ActiveStyleName();
  FActive = IsProgramStyle(active)
                ? std::string(ProgramStyleName)
                : FactoryKey(QString::fromStdString(active.empty() ? FSystem : active)).toStdString();
  SetActiveStyleName(FActive);
}

std::vector<std::string> TQtStyleManager::StyleNames() const {
  std::vector<std::string> names{std::string(ProgramStyleName)};
  for (const QString& key : QStyleFactory::keys())
    names.push_back(key.toStdString());
  for (const auto& sheetStyle : FSheetStyles)
    names.push_back(sheetStyle.first);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool TQtStyleManager::TrySetStyle(const std::string& Name, bool ReportFailure) {
  QStyle* style = nullptr;
  QString sheet;
  std::string active;
  const auto loaded = std::find_if(FSheetStyles.begin(), FSheetStyles.end(),
                                   [&](const auto& Item) { return SameStyleName(Item.first, Name); });
  if (IsProgramStyle(Name)) {
    // The program's sheet is given by its style to the widgets it draws, not to the application.
    if (const QString programSheet = VarnoltStyleSheet(); !programSheet.isEmpty()) {
      style = new TVarnoltStyle(programSheet);
      active = std::string(ProgramStyleName);
    }
  } else if (loaded != FSheetStyles.end()) {
    // A loaded sheet is drawn over the program's palette and widget style.
    sheet = loaded->second;
    style = new TVarnoltStyle();
    active = loaded->first;
  } else {
    const QString key = FactoryKey(QString::fromStdString(Name));
    style = QStyleFactory::create(key);
    active = key.toStdString();
  }
  if (style == nullptr) {
    if (ReportFailure)
      UserInteraction().Notify(TMessageKind::mkError, fp::tr("Style"), TrFormat("The style %s cannot be set.", {Name}));
    return false;
  }
  // The widgets drawn by the program's sheet give it back before another style comes.
  if (auto* previous = qobject_cast<TVarnoltStyle*>(QApplication::style()))
    previous->Withdraw();
  // The sheet goes first: a sheet set over the new style would be drawn by the old one meanwhile.
  FApplication.setStyleSheet(sheet);
  QApplication::setStyle(style);
  QApplication::setPalette(style->standardPalette());
  FActive = active;
  SetActiveStyleName(FActive);
  return true;
}

bool TQtStyleManager::AddStyleSheet(const std::string& Name, const std::string& Sheet) {
  if (Name.empty())
    return false;
  for (const std::string& known : StyleNames())
    if (SameStyleName(known, Name))
      return false;
  FSheetStyles.emplace_back(Name, QString::fromStdString(Sheet));
  return true;
}

} // namespace fp
