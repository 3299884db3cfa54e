#include "app/CQtStyleManager.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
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

// A standard icon of Style, asked of it when first drawn or measured.
class TStyleIconOnFirstUse final : public QIconEngine {
public:
  TStyleIconOnFirstUse(const QStyle& Style, QStyle::StandardPixmap Pixmap) : FStyle(&Style), FPixmap(Pixmap) {}
  QIconEngine* clone() const override { return new TStyleIconOnFirstUse(*this); }
  QString key() const override { return QStringLiteral("TStyleIconOnFirstUse"); }
  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    Icon().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
  }
  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    return Icon().pixmap(Size, 1.0, Mode, State);
  }
  QPixmap scaledPixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override {
    return Icon().pixmap(Size, Scale, Mode, State);
  }
  QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    return Icon().actualSize(Size, Mode, State);
  }
  QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override {
    return Icon().availableSizes(Mode, State);
  }
  bool isNull() override { return Icon().isNull(); }

private:
  const QIcon& Icon() {
    if (!FMade) {
      // Fusion goes with the program's look; a menu bar that outlives it asks the application's style.
      const QStyle* style = FStyle != nullptr ? FStyle.data() : QApplication::style();
      FIcon = style->standardIcon(FPixmap);
      FMade = true;
    }
    return FIcon;
  }

  QPointer<const QStyle> FStyle;
  QStyle::StandardPixmap FPixmap;
  QIcon FIcon;
  bool FMade = false;
};

} // namespace

namespace {

// Whether Selector names the widget class Kind itself ("QMenu::item", not "QMenuBar").
bool NamesKind(const QString& Selector, QLatin1String Kind) {
  for (qsizetype at = Selector.indexOf(Kind); at >= 0; at = Selector.indexOf(Kind, at + 1)) {
    const qsizetype after = at + Kind.size();
    if (after >= Selector.size() || !(Selector[after].isLetterOrNumber() || Selector[after] == QLatin1Char('_')))
      return true;
  }
  return false;
}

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
    if (NamesKind(selector, Kind))
      rules += selector.trimmed() + QLatin1Char(' ') + sheet.mid(open, close - open + 1) + QLatin1Char('\n');
    at = close + 1;
  }
  return rules;
}

// The widgets that take the whole sheet: the top bar's rules reach its menu bar and view buttons
// as its children.
bool TakesWholeSheet(const QWidget& Widget) {
  return qobject_cast<const QMenuBar*>(&Widget) != nullptr || Widget.objectName() == QLatin1String("PanelMenu");
}

} // namespace

TVarnoltStyle::TVarnoltStyle(QString Sheet)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), FSheet(std::move(Sheet)),
      FButtonSheet(RulesFor(FSheet, QLatin1String("QPushButton"))),
      FProgressSheet(RulesFor(FSheet, QLatin1String("QProgressBar"))),
      FMenuSheet(RulesFor(FSheet, QLatin1String("QMenu"))) {
  setObjectName(QString::fromLatin1(ProgramStyleName.data(), static_cast<int>(ProgramStyleName.size())));
}

// The model goes while this style can still answer it.
TVarnoltStyle::~TVarnoltStyle() { FButtonModel.reset(); }

void TVarnoltStyle::MakeButtonModel() {
  if (FButtonModel)
    return;
  FButtonModel = std::make_unique<QPushButton>();
  FButtonModel->setObjectName(QStringLiteral("VarnoltButtonModel"));
  // The sheet is drawn over this style, whichever style the application has.
  FButtonModel->setStyle(this);
  FButtonModel->setStyleSheet(FButtonSheet);
  FButtonModel->ensurePolished();
}

bool TVarnoltStyle::TakesModelRules(const QWidget& Widget) const {
  // A sheet of the button's own or above it gives the button a sheet style in place of this one.
  return !FButtonSheet.isEmpty() && qobject_cast<const QPushButton*>(&Widget) != nullptr && Widget.style() == this &&
         Widget.styleSheet().isEmpty() && !Widget.testAttribute(Qt::WA_SetPalette);
}

const QStyle* TVarnoltStyle::ModelStyleFor(const QWidget* Widget) const {
  // Every push button still on this style takes the model's rules: polish gave the rest a sheet
  // style. The model itself is drawn by its sheet style, which asks this style for the rest.
  if (!FButtonModel || Widget == nullptr || Widget == FButtonModel.get() || Widget->style() != this ||
      qobject_cast<const QPushButton*>(Widget) == nullptr)
    return nullptr;
  // Until the model has its sheet, its style is this one.
  const QStyle* model = FButtonModel->style();
  return model != this ? model : nullptr;
}

const QString& TVarnoltStyle::SheetFor(const QWidget& Widget) const {
  static const QString none;
  if (FSheet.isEmpty())
    return none;
  if (qobject_cast<const QPushButton*>(&Widget) != nullptr)
    return FButtonSheet;
  if (qobject_cast<const QProgressBar*>(&Widget) != nullptr)
    return FProgressSheet;
  if (qobject_cast<const QMenu*>(&Widget) != nullptr)
    return FMenuSheet;
  return TakesWholeSheet(Widget) ? FSheet : none;
}

bool TVarnoltStyle::HasProgramSheet(const QWidget& Widget) {
  const auto* style = qobject_cast<const TVarnoltStyle*>(QApplication::style());
  if (style == nullptr || style->FSheet.isEmpty())
    return false;
  if (style->ModelStyleFor(&Widget) != nullptr)
    return true;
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
  // The model holds the button rules already, whichever style the application has meanwhile.
  if (Widget == nullptr || Widget == FButtonModel.get())
    return;
  if (TakesModelRules(*Widget)) {
    MakeButtonModel();
    return;
  }
  if (SheetFor(*Widget).isEmpty() || HasProgramSheet(*Widget))
    return;
  // A menu not open yet is given its rules when it opens, before it is laid out: the screens
  // make dozens of context menus (a grid's export menu each), most of them never opened, and
  // every sheet given is parsed and kept for its widget alone.
  if (auto* menu = qobject_cast<QMenu*>(Widget); menu != nullptr && !menu->isVisible()) {
    connect(menu, &QMenu::aboutToShow, this, &TVarnoltStyle::GiveOpeningMenuItsSheet, Qt::UniqueConnection);
    return;
  }
  GiveSheet(*Widget);
}

void TVarnoltStyle::GiveSheet(QWidget& Widget) {
  const QString& sheet = SheetFor(Widget);
  if (sheet.isEmpty() || HasProgramSheet(Widget))
    return;
  Widget.setStyleSheet(sheet + Widget.styleSheet());
}

void TVarnoltStyle::GiveOpeningMenuItsSheet() {
  auto* menu = qobject_cast<QMenu*>(sender());
  if (menu == nullptr)
    return;
  disconnect(menu, &QMenu::aboutToShow, this, &TVarnoltStyle::GiveOpeningMenuItsSheet);
  // Only while this style draws the program: another look set meanwhile gives no sheet.
  if (QApplication::style() == this)
    GiveSheet(*menu);
}

void TVarnoltStyle::Withdraw() {
  const QString sheet = std::exchange(FSheet, QString());
  if (sheet.isEmpty())
    return;
  FButtonModel.reset();
  for (QWidget* widget : QApplication::allWidgets())
    for (const QString* given : std::initializer_list<const QString*>{&sheet, &FButtonSheet, &FProgressSheet, &FMenuSheet})
      if (!given->isEmpty() && widget->styleSheet().startsWith(*given)) {
        widget->setStyleSheet(widget->styleSheet().mid(given->size()));
        break;
      }
}

int TVarnoltStyle::styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                             QStyleHintReturn* Return) const {
  if (Hint == QStyle::SH_ComboBox_Popup)
    return 0;
  if (const QStyle* model = ModelStyleFor(Widget))
    return model->styleHint(Hint, Option, FButtonModel.get(), Return);
  return QProxyStyle::styleHint(Hint, Option, Widget, Return);
}

void TVarnoltStyle::drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                                  const QWidget* Widget) const {
  if (const QStyle* model = ModelStyleFor(Widget)) {
    model->drawPrimitive(Element, Option, Painter, FButtonModel.get());
    return;
  }
  QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
}

void TVarnoltStyle::drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                                const QWidget* Widget) const {
  if (const QStyle* model = ModelStyleFor(Widget)) {
    model->drawControl(Element, Option, Painter, FButtonModel.get());
    return;
  }
  QProxyStyle::drawControl(Element, Option, Painter, Widget);
}

QRect TVarnoltStyle::subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const {
  if (const QStyle* model = ModelStyleFor(Widget))
    return model->subElementRect(Element, Option, FButtonModel.get());
  return QProxyStyle::subElementRect(Element, Option, Widget);
}

QSize TVarnoltStyle::sizeFromContents(ContentsType Type, const QStyleOption* Option, const QSize& Size,
                                      const QWidget* Widget) const {
  if (const QStyle* model = ModelStyleFor(Widget))
    return model->sizeFromContents(Type, Option, Size, FButtonModel.get());
  return QProxyStyle::sizeFromContents(Type, Option, Size, Widget);
}

int TVarnoltStyle::pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const {
  if (const QStyle* model = ModelStyleFor(Widget))
    return model->pixelMetric(Metric, Option, FButtonModel.get());
  return QProxyStyle::pixelMetric(Metric, Option, Widget);
}

QIcon TVarnoltStyle::standardIcon(StandardPixmap Pixmap, const QStyleOption* Option, const QWidget* Widget) const {
  // The direction as Fusion reads it: the option's, else the application's (not the widget's).
  const bool rightToLeft = Option != nullptr ? Option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  const qreal ratio = Widget != nullptr ? Widget->devicePixelRatio() : qApp->devicePixelRatio();
  TIconKey key{static_cast<int>(Pixmap), rightToLeft, ratio, QIcon::themeName()};
  if (const auto kept = FIcons.find(key); kept != FIcons.end())
    return kept->second;
  QIcon icon = Pixmap == SP_ToolBarHorizontalExtensionButton && Option == nullptr
                   ? QIcon(new TStyleIconOnFirstUse(*baseStyle(), Pixmap))
                   : QProxyStyle::standardIcon(Pixmap, Option, Widget);
  FIcons.emplace(std::move(key), icon);
  return icon;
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
