#include "ui/foundation/ULayoutCheck.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {

// The style options of the widgets are filled by their own protected initStyleOption; a pointer
// to the inherited member reaches it without changing the widget.
struct TPushButtonAccess : QPushButton {
  static void Init(const QPushButton& Button, QStyleOptionButton& Option) {
    (Button.*(&TPushButtonAccess::initStyleOption))(&Option);
  }
};
struct TCheckBoxAccess : QCheckBox {
  static void Init(const QCheckBox& Box, QStyleOptionButton& Option) {
    (Box.*(&TCheckBoxAccess::initStyleOption))(&Option);
  }
};
struct TRadioButtonAccess : QRadioButton {
  static void Init(const QRadioButton& Button, QStyleOptionButton& Option) {
    (Button.*(&TRadioButtonAccess::initStyleOption))(&Option);
  }
};
struct TToolButtonAccess : QToolButton {
  static void Init(const QToolButton& Button, QStyleOptionToolButton& Option) {
    (Button.*(&TToolButtonAccess::initStyleOption))(&Option);
  }
};
struct TGroupBoxAccess : QGroupBox {
  static void Init(const QGroupBox& Box, QStyleOptionGroupBox& Option) {
    (Box.*(&TGroupBoxAccess::initStyleOption))(&Option);
  }
};
struct TComboBoxAccess : QComboBox {
  static void Init(const QComboBox& Box, QStyleOptionComboBox& Option) {
    (Box.*(&TComboBoxAccess::initStyleOption))(&Option);
  }
};
struct TLineEditAccess : QLineEdit {
  static void Init(const QLineEdit& Edit, QStyleOptionFrame& Option) {
    (Edit.*(&TLineEditAccess::initStyleOption))(&Option);
  }
};
struct TTabBarAccess : QTabBar {
  static void Init(const QTabBar& Bar, QStyleOptionTab& Option, int Index) {
    (Bar.*(&TTabBarAccess::initStyleOption))(&Option, Index);
  }
};
struct TItemViewAccess : QAbstractItemView {
  static void Init(const QAbstractItemView& View, QStyleOptionViewItem& Option) {
    (View.*(&TItemViewAccess::initViewItemOption))(&Option);
  }
};

// Texts longer than this are shortened in the report of an offence.
constexpr int ShownTextLength = 60;
// Pixels a widget may stand over its neighbour or its parent's edge: frames of page controls and
// group boxes share a line with what they hold.
constexpr int Tolerance = 2;
// The height of a desktop's title bar above a window.
constexpr int TitleBarAllowance = 30;
// Rows of an item view that are checked: enough for every screen's first view of a grid.
constexpr int CheckedRows = 200;
// Rows a grid shows at least when it has more than it shows: fewer, and a table of state points
// or candidates is read through a slit.
constexpr int FewestShownRows = 6;

QString Shown(const QString& Text) {
  QString shown = Text;
  shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (shown.size() > ShownTextLength)
    shown = shown.left(ShownTextLength - 3) + QStringLiteral("...");
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The text as it is drawn: "&&" is one ampersand, a single "&" marks the mnemonic and is not drawn.
QString WithoutMnemonic(const QString& Text) {
  QString result;
  result.reserve(Text.size());
  for (qsizetype i = 0; i < Text.size(); ++i) {
    if (Text[i] == QLatin1Char('&') && i + 1 < Text.size()) {
      result += Text[++i];
      continue;
    }
    result += Text[i];
  }
  return result;
}

// The widest line of Text in Metrics.
int TextWidth(const QFontMetrics& Metrics, const QString& Text) {
  int widest = 0;
  for (const QString& line : Text.split(QLatin1Char('\n')))
    widest = std::max(widest, Metrics.horizontalAdvance(line));
  return widest;
}

bool Named(const QWidget& Widget) {
  const QString name = Widget.objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The first text inside Widget that a user reads (a caption or a group's title), to tell an
// unnamed panel by what it holds.
QString FirstTextInside(const QWidget& Widget) {
  for (const QWidget* child : Widget.findChildren<const QWidget*>()) {
    if (!child->isVisibleTo(&Widget))
      continue;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(child))
      text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(child))
      text = button->text();
    else if (const auto* box = qobject_cast<const QGroupBox*>(child))
      text = box->title();
    if (!text.isEmpty() && !Qt::mightBeRichText(text))
      return text.left(30);
  }
  return {};
}

QString NameOf(const QWidget& Widget) {
  if (Named(Widget))
    return Widget.objectName();
  QString name = QString::fromLatin1(Widget.metaObject()->className());
  if (name.startsWith(QLatin1String("fp::")))
    name.remove(0, 4);
  if (qobject_cast<const QLabel*>(&Widget) == nullptr && qobject_cast<const QAbstractButton*>(&Widget) == nullptr)
    if (const QString inside = FirstTextInside(Widget); !inside.isEmpty())
      name += QStringLiteral("[") + inside + QStringLiteral("]");
  return name;
}

// The widget's place: its named ancestors and those of the program's own classes below the
// window, then the widget itself.
QString PathOf(const QWidget& Widget, const QWidget& Window) {
  QStringList parts{NameOf(Widget)};
  for (const QWidget* w = Widget.parentWidget(); w != nullptr && w != &Window; w = w->parentWidget())
    if (Named(*w) || QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1String("fp::")))
      parts.prepend(Named(*w) ? w->objectName() : QString::fromLatin1(w->metaObject()->className()).mid(4));
  parts.prepend(Named(Window) ? Window.objectName() : QString::fromLatin1(Window.metaObject()->className()));
  return parts.join(QLatin1Char('/'));
}

bool Exempt(const QWidget& Widget) { return Widget.property(LayoutCheckExempt).toBool(); }

// Containers whose children the container itself places over or beside each other (the page of a
// page control on its frame, the scroll bars of a scroll area, the editor of a combo box).
bool PlacesOwnChildren(const QWidget& Parent) {
  if (qobject_cast<const QAbstractScrollArea*>(&Parent) != nullptr || qobject_cast<const QTabWidget*>(&Parent) != nullptr ||
      qobject_cast<const QTabBar*>(&Parent) != nullptr || qobject_cast<const QComboBox*>(&Parent) != nullptr ||
      qobject_cast<const QAbstractSpinBox*>(&Parent) != nullptr || qobject_cast<const QLineEdit*>(&Parent) != nullptr ||
      qobject_cast<const QMenuBar*>(&Parent) != nullptr || qobject_cast<const QToolBar*>(&Parent) != nullptr ||
      qobject_cast<const QStackedWidget*>(&Parent) != nullptr || qobject_cast<const QSplitter*>(&Parent) != nullptr)
    return true;
  // The viewport of a scroll area holds a content larger than itself.
  const auto* area = qobject_cast<const QAbstractScrollArea*>(Parent.parentWidget());
  return area != nullptr && area->viewport() == &Parent;
}

// Whether Widget is part of a compound control that the check reads as a whole.
bool InsideCompound(const QWidget& Widget) {
  for (const QWidget* w = Widget.parentWidget(); w != nullptr; w = w->parentWidget())
    if (qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QAbstractSpinBox*>(w) != nullptr)
      return true;
  return false;
}

class TChecker {
public:
  TChecker(const QWidget& Window, const QRect& Screen, std::vector<TLayoutOffence>& Offences)
      : FWindow(Window), FScreen(Screen), FOffences(Offences) {}

  void Add(const QWidget& Widget, const QString& What) { FOffences.push_back({PathOf(Widget, FWindow), What}); }

  void TextFits(const QWidget& Widget, const QString& Text, int Needed, int Room) {
    if (Needed > Room)
      Add(Widget, QStringLiteral("text %1 needs %2 px, has %3").arg(Shown(Text)).arg(Needed).arg(Room));
  }

  void CheckLabel(const QLabel& Label) {
    if (Label.text().isEmpty() || !Label.pixmap().isNull())
      return;
    QRect room = Label.contentsRect();
    const int margin = Label.margin();
    room.adjust(margin, margin, -margin, -margin);
    int indent = Label.indent();
    if (indent < 0 && Label.frameWidth() > 0)
      indent = Label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && !(Label.alignment() & Qt::AlignHCenter))
      room.adjust(0, 0, -indent, 0);
    const bool rich =
        Label.textFormat() == Qt::RichText || (Label.textFormat() == Qt::AutoText && Qt::mightBeRichText(Label.text()));
    if (Label.wordWrap()) {
      const int needed = Label.heightForWidth(Label.width());
      if (needed > Label.height() + 1)
        Add(Label, QStringLiteral("text %1 needs %2 px of height, has %3").arg(Shown(Label.text())).arg(needed).arg(Label.height()));
      return;
    }
    if (rich) {
      QTextDocument document;
      document.setDefaultFont(Label.font());
      document.setDocumentMargin(0);
      document.setHtml(Label.text());
      const int needed = static_cast<int>(std::ceil(document.idealWidth()));
      TextFits(Label, document.toPlainText(), needed, room.width());
      return;
    }
    const QString text = Label.buddy() != nullptr ? WithoutMnemonic(Label.text()) : Label.text();
    const QFontMetrics metrics = Label.fontMetrics();
    TextFits(Label, text, TextWidth(metrics, text), room.width());
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    const int height = lines * metrics.height();
    if (height > room.height() + 1)
      Add(Label, QStringLiteral("text %1 needs %2 px of height, has %3").arg(Shown(text)).arg(height).arg(room.height()));
  }

  void CheckButton(const QAbstractButton& Button) {
    if (Button.text().isEmpty())
      return;
    const QString text = WithoutMnemonic(Button.text());
    const int advance = TextWidth(Button.fontMetrics(), text);
    const int icon = Button.icon().isNull() ? 0 : Button.iconSize().width() + 4;
    QStyle* style = Button.style();
    if (const auto* box = qobject_cast<const QCheckBox*>(&Button)) {
      QStyleOptionButton option;
      TCheckBoxAccess::Init(*box, option);
      TextFits(Button, text, advance + icon, style->subElementRect(QStyle::SE_CheckBoxContents, &option, &Button).width());
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(&Button)) {
      QStyleOptionButton option;
      TRadioButtonAccess::Init(*radio, option);
      TextFits(Button, text, advance + icon, style->subElementRect(QStyle::SE_RadioButtonContents, &option, &Button).width());
    } else if (const auto* push = qobject_cast<const QPushButton*>(&Button)) {
      QStyleOptionButton option;
      TPushButtonAccess::Init(*push, option);
      int room = style->subElementRect(QStyle::SE_PushButtonContents, &option, &Button).width();
      if (push->menu() != nullptr)
        room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &Button);
      TextFits(Button, text, advance + icon, room);
    } else if (const auto* tool = qobject_cast<const QToolButton*>(&Button)) {
      if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return;
      // A tool button draws its label in its whole rectangle less its frame.
      QStyleOptionToolButton option;
      TToolButtonAccess::Init(*tool, option);
      int room = Button.width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &Button);
      if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        room -= icon;
      if (option.features & QStyleOptionToolButton::MenuButtonPopup)
        room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &Button);
      TextFits(Button, text, advance, room);
    }
  }

  void CheckGroupBox(const QGroupBox& Box) {
    if (Box.title().isEmpty())
      return;
    QStyleOptionGroupBox option;
    TGroupBoxAccess::Init(Box, option);
    const QRect label = Box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &Box);
    const int room = Box.width() - label.left();
    TextFits(Box, WithoutMnemonic(Box.title()), TextWidth(Box.fontMetrics(), WithoutMnemonic(Box.title())), room);
  }

  void CheckTabBar(const QTabBar& Bar) {
    const bool vertical = Bar.shape() == QTabBar::RoundedWest || Bar.shape() == QTabBar::RoundedEast ||
                          Bar.shape() == QTabBar::TriangularWest || Bar.shape() == QTabBar::TriangularEast;
    const int needed = vertical ? Bar.sizeHint().height() : Bar.sizeHint().width();
    const int length = vertical ? Bar.height() : Bar.width();
    // A bar without scroll arrows squeezes its tabs instead: their texts are checked below.
    if (Bar.usesScrollButtons() && needed > length + 1 && !Bar.property(LayoutCheckTabsMayScroll).toBool())
      Add(Bar, QStringLiteral("tabs need %1 px, have %2; the last ones are behind the scroll arrows").arg(needed).arg(length));
    for (int i = 0; i < Bar.count(); ++i) {
      if (!Bar.isTabVisible(i) || Bar.tabText(i).isEmpty())
        continue;
      QStyleOptionTab option;
      TTabBarAccess::Init(Bar, option, i);
      option.text = Bar.tabText(i);
      // The style answers the text's rectangle along the text, turned for tabs at the side.
      const QRect text = Bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &Bar);
      const QString shown = WithoutMnemonic(Bar.tabText(i));
      TextFits(Bar, shown, TextWidth(Bar.fontMetrics(), shown), text.width());
    }
  }

  void CheckComboBox(const QComboBox& Box) {
    const QString text = Box.currentText();
    if (text.isEmpty())
      return;
    QStyleOptionComboBox option;
    TComboBoxAccess::Init(Box, option);
    const QRect edit = Box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &Box);
    int needed = Box.fontMetrics().horizontalAdvance(text);
    if (!option.currentIcon.isNull())
      needed += option.iconSize.width() + 4;
    // An editor inside the field keeps its own margins.
    const int room = edit.width() - (Box.isEditable() ? 4 : 2);
    TextFits(Box, text, needed, room);
  }

  void CheckLineEdit(const QLineEdit& Edit) {
    if (Edit.text().isEmpty() || Edit.echoMode() != QLineEdit::Normal)
      return;
    // A plain text field holds the user's own words (a project's comments), which scroll as the
    // user types them; the program's values stand in read-only fields and in its numeric fields.
    if (!Edit.isReadOnly() && std::string_view(Edit.metaObject()->className()) == "QLineEdit")
      return;
    // A numeric field being edited shows its whole figure, which scrolls as the user's typing
    // does, also while a dialog or a menu has the focus for a moment; left, it shows the figure
    // cut to its room.
    if (!Edit.isReadOnly() && (Edit.hasFocus() || Edit.window()->focusWidget() == &Edit))
      return;
    QStyleOptionFrame option;
    TLineEditAccess::Init(Edit, option);
    QRect room = Edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &Edit);
    const QMargins margins = Edit.textMargins();
    // The edit keeps two pixels free on each side of its text.
    const int width = room.width() - margins.left() - margins.right() - 4;
    TextFits(Edit, Edit.text(), Edit.fontMetrics().horizontalAdvance(Edit.text()), width);
  }

  void CheckHeader(const QHeaderView& Header) {
    const QAbstractItemModel* model = Header.model();
    if (model == nullptr)
      return;
    const bool horizontal = Header.orientation() == Qt::Horizontal;
    const int sections = std::min(Header.count(), CheckedRows);
    const int margin = Header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &Header);
    for (int logical = 0; logical < sections; ++logical) {
      if (Header.isSectionHidden(logical) || Header.sectionSize(logical) <= 0)
        continue;
      const QString text = model->headerData(logical, Header.orientation(), Qt::DisplayRole).toString();
      if (text.isEmpty())
        continue;
      const QVariant fontValue = model->headerData(logical, Header.orientation(), Qt::FontRole);
      const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : Header.font();
      const QFontMetrics metrics(font);
      int room = (horizontal ? Header.sectionSize(logical) : Header.width()) - 2 * margin;
      if (horizontal && Header.isSortIndicatorShown() && Header.sortIndicatorSection() == logical)
        room -= Header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &Header) + margin;
      const bool wraps = (Header.defaultAlignment() & Qt::TextWordWrap) != 0;
      const int height = horizontal ? Header.height() : Header.sectionSize(logical);
      if (wraps) {
        const int needed = metrics.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::TextWordWrap, text).height();
        if (needed > height - 2)
          Add(Header, QStringLiteral("heading %1 needs %2 px of height, has %3").arg(Shown(text)).arg(needed).arg(height));
        continue;
      }
      if (TextWidth(metrics, text) > room)
        Add(Header, QStringLiteral("heading %1 needs %2 px, has %3").arg(Shown(text)).arg(TextWidth(metrics, text)).arg(room));
      const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
      if (lines > 1 && lines * metrics.height() > height)
        Add(Header, QStringLiteral("heading %1 needs %2 px of height, has %3")
                        .arg(Shown(text))
                        .arg(lines * metrics.height())
                        .arg(height));
    }
  }

  void CheckCell(const QAbstractItemView& View, const QModelIndex& Index) {
    const QString text = Index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
      return;
    const QRect rect = View.visualRect(Index);
    if (rect.width() <= 0 || rect.height() <= 0)
      return;
    QStyleOptionViewItem option;
    TItemViewAccess::Init(View, option);
    option.rect = rect;
    QAbstractItemDelegate* delegate = View.itemDelegateForIndex(Index);
    if (delegate == nullptr)
      return;
    const QSize needed = delegate->sizeHint(option, Index);
    if (needed.width() > rect.width())
      Add(View, QStringLiteral("cell %1 (row %2, column %3) needs %4 px, has %5")
                    .arg(Shown(text))
                    .arg(Index.row() + 1)
                    .arg(Index.column() + 1)
                    .arg(needed.width())
                    .arg(rect.width()));
    else if (text.contains(QLatin1Char('\n')) && needed.height() > rect.height() + 1)
      Add(View, QStringLiteral("cell %1 (row %2, column %3) needs %4 px of height, has %5")
                    .arg(Shown(text))
                    .arg(Index.row() + 1)
                    .arg(Index.column() + 1)
                    .arg(needed.height())
                    .arg(rect.height()));
  }

  void CheckItems(const QAbstractItemView& View, const QModelIndex& Parent, int& Budget) {
    const QAbstractItemModel* model = View.model();
    const auto* table = qobject_cast<const QTableView*>(&View);
    const auto* tree = qobject_cast<const QTreeView*>(&View);
    for (int row = 0; row < model->rowCount(Parent) && Budget > 0; ++row, --Budget) {
      if (table != nullptr && table->isRowHidden(row))
        continue;
      if (tree != nullptr && tree->isRowHidden(row, Parent))
        continue;
      for (int column = 0; column < model->columnCount(Parent); ++column) {
        if (table != nullptr && (table->isColumnHidden(column) || table->rowSpan(row, column) < 1))
          continue;
        if (tree != nullptr && tree->isColumnHidden(column))
          continue;
        CheckCell(View, model->index(row, column, Parent));
      }
      const QModelIndex child = model->index(row, 0, Parent);
      if (tree != nullptr && tree->isExpanded(child))
        CheckItems(View, child, Budget);
    }
  }

  void CheckItemView(const QAbstractItemView& View) {
    if (View.model() == nullptr)
      return;
    int budget = CheckedRows;
    CheckItems(View, View.rootIndex(), budget);
    CheckGridScrolling(View);
  }

  // How far a grid stands from its first column, in pixels also where it scrolls by whole columns.
  static int SidewaysOffset(const QAbstractItemView& View) {
    if (const auto* table = qobject_cast<const QTableView*>(&View))
      return table->horizontalHeader()->offset();
    if (const auto* tree = qobject_cast<const QTreeView*>(&View))
      return tree->header()->offset();
    return View.horizontalScrollBar()->value() - View.horizontalScrollBar()->minimum();
  }

  // A grid opens at its first column, and when it has more rows than it shows, it shows enough
  // of them to be read.
  void CheckGridScrolling(const QAbstractItemView& View) {
    const QScrollBar* across = View.horizontalScrollBar();
    if (across != nullptr && across->value() > across->minimum() && !View.property(LayoutCheckScrolledByItsUser).toBool())
      Add(View, QStringLiteral("opens scrolled %1 px sideways; its first columns are out of view").arg(SidewaysOffset(View)));
    // Rows are a grid's: a list of icons wraps its items into rows of its own.
    if (qobject_cast<const QTableView*>(&View) == nullptr && qobject_cast<const QTreeView*>(&View) == nullptr)
      return;
    const QScrollBar* down = View.verticalScrollBar();
    const QAbstractItemModel* model = View.model();
    if (down == nullptr || down->maximum() <= down->minimum() || model->rowCount(View.rootIndex()) == 0)
      return;
    const int rowHeight = View.visualRect(model->index(0, 0, View.rootIndex())).height();
    if (rowHeight <= 0)
      return;
    const int shown = View.viewport()->height() / rowHeight;
    const int rows = model->rowCount(View.rootIndex());
    if (shown < std::min(FewestShownRows, rows))
      Add(View, QStringLiteral("shows %1 of its %2 rows; it needs room for %3").arg(shown).arg(rows).arg(std::min(FewestShownRows, rows)));
  }

  // A scroll box shows its whole content when the screen has the room: a window that could be
  // larger does not make its user scroll, and no form scrolls sideways (the captions and pictures
  // on its right are cut while its user reads the left).
  void CheckScrollBox(const QScrollArea& Area) {
    const QWidget* content = Area.widget();
    if (content == nullptr || !content->isVisible())
      return;
    const QScrollBar* across = Area.horizontalScrollBar();
    // The program is laid out for screens from 1280 px wide; on a narrower one a form scrolls
    // sideways rather than squeezing its captions, unless the window could still grow to show it.
    constexpr int NarrowestScreenLaidOutFor = 1280;
    const int neededWidth = across->maximum() - across->minimum() + across->pageStep();
    const bool windowCouldShowIt =
        FWindow.frameGeometry().width() + (neededWidth - Area.viewport()->width()) <= FScreen.width();
    if (across->isVisible() && across->maximum() > across->minimum() && !Area.property(LayoutCheckMayScrollSideways).toBool() &&
        (FScreen.width() >= NarrowestScreenLaidOutFor || windowCouldShowIt))
      Add(Area, QStringLiteral("scrolls sideways: its content needs %1 px of width, it shows %2")
                    .arg(neededWidth)
                    .arg(Area.viewport()->width()));
    const QScrollBar* down = Area.verticalScrollBar();
    if (!down->isVisible() || down->maximum() <= down->minimum())
      return;
    const int missing = down->maximum() - down->minimum();
    // A maximised window or one of a fixed size (a news form the size of its picture) cannot grow.
    if (FWindow.isMaximized() || FWindow.isFullScreen() || FWindow.minimumSize() == FWindow.maximumSize())
      return;
    QRect frame = FWindow.frameGeometry();
    if (frame == FWindow.geometry())
      frame.setTop(frame.top() - TitleBarAllowance);
    if (frame.height() + missing <= FScreen.height())
      Add(Area, QStringLiteral("scrolls %1 px of its content though the screen has room for them: the window is %2 px "
                               "high of the screen's %3")
                    .arg(missing)
                    .arg(frame.height())
                    .arg(FScreen.height()));
  }

  void CheckMenuBar(const QMenuBar& Bar) {
    if (Bar.sizeHint().width() > Bar.width())
      Add(Bar, QStringLiteral("menus need %1 px, have %2; the last ones are out of reach")
                   .arg(Bar.sizeHint().width())
                   .arg(Bar.width()));
  }

  void CheckText(const QWidget& Widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&Widget))
      CheckLabel(*label);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&Widget))
      CheckButton(*button);
    else if (const auto* box = qobject_cast<const QGroupBox*>(&Widget))
      CheckGroupBox(*box);
    else if (const auto* bar = qobject_cast<const QTabBar*>(&Widget))
      CheckTabBar(*bar);
    else if (const auto* combo = qobject_cast<const QComboBox*>(&Widget))
      CheckComboBox(*combo);
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&Widget); edit != nullptr && !InsideCompound(Widget))
      CheckLineEdit(*edit);
    else if (const auto* header = qobject_cast<const QHeaderView*>(&Widget))
      CheckHeader(*header);
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(&Widget))
      CheckItemView(*view);
    else if (const auto* menu = qobject_cast<const QMenuBar*>(&Widget))
      CheckMenuBar(*menu);
    else if (const auto* area = qobject_cast<const QScrollArea*>(&Widget))
      CheckScrollBox(*area);
    else if (const auto* drawing = qobject_cast<const QGraphicsView*>(&Widget))
      CheckDrawingTexts(*drawing);
  }

  // The texts of a drawing (a chart's title, its axes' figures and titles, its legend's
  // entries): a chart without room for them cuts them to "..." ("K\u00e4lteleistu...", a figure
  // of every axis step read "...") or leaves them outside what it shows (the last entries of a
  // legend longer than the chart is high).
  void CheckDrawingTexts(const QGraphicsView& View) {
    const QGraphicsScene* scene = View.scene();
    if (scene == nullptr)
      return;
    const QRectF shown = View.mapToScene(View.viewport()->rect()).boundingRect();
    for (const QGraphicsItem* item : scene->items()) {
      if (!item->isVisible())
        continue;
      QString text;
      if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item))
        text = rich->toPlainText();
      else if (const auto* plain = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
        text = plain->text();
      if (text.trimmed().isEmpty())
        continue;
      if (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026))) {
        Add(View, QStringLiteral("drawing text %1 is cut to fit its room").arg(Shown(text)));
        continue;
      }
      // The room of the text: what the view shows, narrowed by every item above it that clips
      // what it holds to its own shape.
      QRectF room = shown;
      for (const QGraphicsItem* holder = item->parentItem(); holder != nullptr; holder = holder->parentItem())
        if (holder->flags() & QGraphicsItem::ItemClipsChildrenToShape)
          room &= holder->sceneBoundingRect();
      const QRectF place = item->sceneBoundingRect();
      if (!room.adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance).contains(place))
        Add(View, QStringLiteral("drawing text %1 stands outside its room").arg(Shown(text)));
    }
  }

  // A widget held smaller than its layout needs squeezes or cuts what it holds.
  void CheckLayoutRoom(const QWidget& Widget) {
    const QLayout* layout = Widget.layout();
    if (layout == nullptr || layout->isEmpty())
      return;
    // The content of a scroll area is as large as it needs; the area scrolls it.
    if (const auto* viewport = Widget.parentWidget(); viewport != nullptr && PlacesOwnChildren(*viewport))
      if (qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) != nullptr)
        return;
    const QSize needed = layout->totalMinimumSize();
    int neededHeight = needed.height();
    // A layout of wrapping texts or rows needs the less height the wider it is.
    if (layout->hasHeightForWidth())
      neededHeight = layout->totalMinimumHeightForWidth(Widget.width());
    if (needed.width() > Widget.width() + 1 || neededHeight > Widget.height() + 1)
      Add(Widget, QStringLiteral("its layout needs %1 x %2 px, has %3 x %4")
                      .arg(needed.width())
                      .arg(neededHeight)
                      .arg(Widget.width())
                      .arg(Widget.height()));
  }

  // Visible children that reach over their parent's edge or over each other.
  void CheckChildren(const QWidget& Parent) {
    if (PlacesOwnChildren(Parent))
      return;
    std::vector<const QWidget*> shown;
    for (const QObject* object : Parent.children()) {
      const auto* child = qobject_cast<const QWidget*>(object);
      if (child == nullptr || child->isWindow() || !child->isVisible() || Exempt(*child) ||
          child->geometry().isEmpty())
        continue;
      // A size grip lies over the corner of what it resizes.
      if (!child->property(LayoutCheckOverlay).toBool() && qobject_cast<const QSizeGrip*>(child) == nullptr)
        shown.push_back(child);
      const QRect outside = child->geometry();
      const QRect inside = Parent.rect().adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance);
      if (!inside.contains(outside))
        Add(*child, QStringLiteral("stands %1 x %2 px at (%3, %4), outside its parent's %5 x %6 px")
                        .arg(outside.width())
                        .arg(outside.height())
                        .arg(outside.x())
                        .arg(outside.y())
                        .arg(Parent.width())
                        .arg(Parent.height()));
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t k = i + 1; k < shown.size(); ++k) {
        const QRect common = shown[i]->geometry() & shown[k]->geometry();
        if (common.width() > Tolerance && common.height() > Tolerance)
          Add(*shown[i], QStringLiteral("overlaps %1 by %2 x %3 px").arg(NameOf(*shown[k])).arg(common.width()).arg(common.height()));
      }
  }

  void Walk(const QWidget& Widget) {
    if (Exempt(Widget))
      return;
    CheckText(Widget);
    CheckLayoutRoom(Widget);
    CheckChildren(Widget);
    // The parts of a compound control are read through the control.
    if (qobject_cast<const QComboBox*>(&Widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(&Widget) != nullptr)
      return;
    for (const QObject* object : Widget.children())
      if (const auto* child = qobject_cast<const QWidget*>(object); child != nullptr && !child->isWindow() && child->isVisible())
        Walk(*child);
  }

private:
  const QWidget& FWindow;
  const QRect FScreen;
  std::vector<TLayoutOffence>& FOffences;
};

} // namespace

std::vector<TLayoutOffence> CheckLayout(const QWidget& Window, const QRect& Screen) {
  std::vector<TLayoutOffence> offences;
  QRect frame = Window.frameGeometry();
  // Without a window manager (a virtual screen) a window has no frame: the title bar a desktop
  // puts above it must fit too.
  if (frame == Window.geometry() && !Window.isMaximized() && !Window.isFullScreen())
    frame.setTop(frame.top() - TitleBarAllowance);
  if (frame.width() > Screen.width() || frame.height() > Screen.height())
    offences.push_back({NameOf(Window), QStringLiteral("window of %1 x %2 px is larger than the screen's %3 x %4 px")
                                            .arg(frame.width())
                                            .arg(frame.height())
                                            .arg(Screen.width())
                                            .arg(Screen.height())});
  else if (!Screen.contains(Window.frameGeometry()))
    offences.push_back({NameOf(Window), QStringLiteral("window at (%1, %2) reaches beyond the screen")
                                            .arg(Window.frameGeometry().x())
                                            .arg(Window.frameGeometry().y())});
  TChecker checker(Window, Screen, offences);
  checker.Walk(Window);
  return offences;
}

std::vector<TLayoutOffence> CheckLayout(const QWidget& Window) { return CheckLayout(Window, WorkAreaOf(Window)); }

QString LayoutOffenceText(const std::vector<TLayoutOffence>& Offences) {
  QStringList lines;
  for (const TLayoutOffence& offence : Offences)
    lines << offence.Where + QStringLiteral(": ") + offence.What;
  return lines.join(QLatin1Char('\n'));
}

} // namespace fp
