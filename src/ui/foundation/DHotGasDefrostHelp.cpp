/*
 * Builds the hot gas defrost help dialog, five tabs of pictures and explanatory text, and opens a
 * longer help document on request. The page builders hand their layouts to Page, which turns each
 * into a white widget for the tab control; most wording passes through Text, which translates it
 * at that moment, so callers mark their literals with trNoop. The document path is settled when
 * the dialog is constructed and can be replaced until the button is pressed. The graph page has to
 * remain the last tab, because SetSynched finds it by position.
 */
#include "ui/foundation/DHotGasDefrostHelp.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "model/UUserInteraction.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "session/CProductVersionHandler.h"
#include "session/CSessionHandler.h"
#include "ui/foundation/UDialogPictures.h"
#include "ui/foundation/UGraphicLook.h"
#include "ui/foundation/UViewUtilities.h"
#include "ui/foundation/UQtText.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

namespace {

// Joined directly to the program folder's path in DefaultHelpDocument, with no separator in
// between.
constexpr const char* DefrostHelpFileName = "Dimensioning mass flow in hot gas defrost lines.pdf";


// Translates here, at the time the label is made, so the caller passes the untranslated English
// text. The label has no parent yet; it gets one when the layout holding it is installed on a
// widget.
QLabel* Text(const char* English, bool Bold = false) {
  auto* label = new QLabel(Tr(English));
  // Without wrapping, a long sentence would force the page to be as wide as the whole line.
  label->setWordWrap(true);
  if (Bold) {
    // Starts from the label's own font, so only the weight changes and family and size stay as
    // they were.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// A column of texts; an empty entry leaves a little room.
QVBoxLayout* Texts(std::initializer_list<const char*> Lines) {
  // The entries keep their order from top to bottom; the stretch at the end takes the spare
  // height, so the lines stay together at the top.
  auto* column = new QVBoxLayout();
  for (const char* line : Lines) {
    if (*line == '\0')
      column->addSpacing(8);
    else
      column->addWidget(Text(line));
  }
  column->addStretch(1);
  return column;
}

// Takes over Content: installing the layout makes the page the parent of the widgets in it and in
// its nested layouts, so they are freed with the page. The page itself gets its parent when it is
// added to the tab control.
QWidget* Page(QLayout* Content) {
  auto* page = new QWidget();
  // A child widget normally lets its parent's background show through, so without this the white
  // Window colour set below would not be painted.
  page->setAutoFillBackground(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, Qt::white);
  page->setPalette(white);
  page->setLayout(Content);
  return page;
}

// A grid of two rows, each with a picture on the left and its text on the right: points A to D
// stand beside the first picture, point E and the general remarks beside the second.
QWidget* InputsPage(QWidget* Owner) {
  auto* grid = new QGridLayout();
  grid->addWidget(DialogPictureLabel(QStringLiteral("defrost_logph"), Owner), 0, 0);
  grid->addLayout(Texts({trNoop("A. Main hot gas supply temperature (at condensing pressure)"),
                         trNoop("B. Reduced hot gas supply pressure"), trNoop("C. Defrost pressure"), trNoop("D. Dimensioning quality")}),
                  0, 1);
  grid->addWidget(DialogPictureLabel(QStringLiteral("defrost_line"), Owner), 1, 0);
  grid->addLayout(Texts({trNoop("E. Evaporating pressure"), "", trNoop("The following inputs shall be given when specifying hot gas defrost."),
                         trNoop("See next pages for details."),
                         trNoop("The hot gas mass flow is calculated based on the dimensioning cooling capacity.")}),
                  1, 1);
  // The text column takes the spare width, which gives the wrapped sentences room while the
  // pictures keep theirs.
  grid->setColumnStretch(1, 1);
  return Page(grid);
}

// "Mass flow = Defrost capacity factor * " and the fraction of cooling capacity over defrost
// enthalpy difference: the bar is as wide as the wider text plus 10 pixels, both texts centred.
QWidget* MassFlowFormula() {
  auto* formula = new QWidget();
  auto* grid = new QGridLayout(formula);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(5);
  grid->setVerticalSpacing(1);
  // Spans all three rows of the fraction (numerator, bar, denominator), so the vertical centring
  // puts this text level with the bar.
  grid->addWidget(new QLabel(Tr("Mass flow = Defrost capacity factor * ")), 0, 0, 3, 1, Qt::AlignVCenter);
  auto* numerator = new QLabel(Tr("Cooling capacity"));
  auto* denominator = new QLabel(Tr("Defrost enthalpy difference"));
  auto* bar = new QFrame();
  bar->setFrameShape(QFrame::HLine);
  bar->setFrameShadow(QFrame::Plain);
  // The size hints are used because the labels have not been laid out yet and have no real width.
  // With hints of 90 and 150 pixels the bar becomes 160 wide; a longer translation widens it
  // accordingly.
  bar->setFixedWidth(std::max(numerator->sizeHint().width(), denominator->sizeHint().width()) + 10);
  grid->addWidget(numerator, 0, 1, Qt::AlignHCenter);
  grid->addWidget(bar, 1, 1, Qt::AlignHCenter);
  grid->addWidget(denominator, 2, 1, Qt::AlignHCenter);
  // Column 2 is empty and swallows the spare width, so the fraction stays next to the text on its
  // left.
  grid->setColumnStretch(2, 1);
  return formula;
}

// Pictures go in the left column, and two group boxes, state points above definitions, in the
// right one. Both columns end in a stretch, so a shorter column keeps its contents at the top.
QWidget* DetailsPage(QWidget* Owner) {
  auto* pictures = new QVBoxLayout();
  pictures->addWidget(DialogPictureLabel(QStringLiteral("defrost_line"), Owner));
  pictures->addWidget(DialogPictureLabel(QStringLiteral("defrost_logph"), Owner));
  pictures->addStretch(1);

  auto* points = new QGroupBox(Tr("State points:"));
  auto* pointTexts = new QVBoxLayout(points);
  // One line of the state point list. Heading decides both the weight and the indent of its label.
  struct TLine {
    const char* Text;
    bool Heading;
  };
  // The table order is the screen order: a heading owns the plain lines up to the next heading, so
  // a new line has to go under the point it describes.
  const TLine lines[] = {{trNoop("Point (A): Main hot gas supply"), true},
                         {trNoop("Pressure equal to condensing pressure."), false},
                         {trNoop("Temperature can be different than discharge temperature."), false},
                         {trNoop("Point (B): Reduced hot gas supply"), true},
                         {trNoop("Pressure (or saturation temperature) shall be defined."), false},
                         {trNoop("Temperature calculated from pressure and enthalpy in point A."), false},
                         {trNoop("Point (C): Hot gas supply (evaporator inlet)"), true},
                         {trNoop("Point (C) is calculated from components in hot gas defrost line (B to C)"), false},
                         {trNoop("Point (D): Defrost temperature"), true},
                         {trNoop("Defrost pressure (or dew point temperature) shall be defined."), false},
                         {trNoop("Refrigerant quality shall be defined."), false},
                         {trNoop("Note: Point D is shown for liquid drain."), false},
                         {trNoop("Point (E): Drain outlet into separator"), true},
                         {trNoop("Pressure equal to evaporating pressure."), false},
                         {trNoop("Enthalpy equal to enthalpy in point D."), false},
                         {trNoop("- in the diagram a solenoid valve is shown."), false},
                         {trNoop("Pressure in Point D is specified while Point C is calculated."), false},
                         {trNoop("You should manually change pressure in point D after calculating Point C"), false},
                         {trNoop("if you want the two to be equal."), false},
                         {trNoop("Dimensioning drain condition - depending on drain method."), false}};
  // The first row, a heading, becomes a bold label at the left edge; the second, a plain one,
  // becomes a normal label set in by 12 pixels.
  for (const TLine& line : lines) {
    QLabel* label = Text(line.Text, line.Heading);
    if (!line.Heading)
      label->setIndent(12);
    pointTexts->addWidget(label);
  }
  pointTexts->setSpacing(1);

  auto* definitions = new QGroupBox(Tr("Definitions:"));
  auto* definitionTexts = new QVBoxLayout(definitions);
  definitionTexts->addWidget(Text(trNoop("The dimensioning hot gas mass flow is calculated as:")));
  // The formula is a small widget of its own because a single label of plain text cannot show the
  // fraction.
  definitionTexts->addWidget(MassFlowFormula());
  definitionTexts->addWidget(Text(trNoop("Defrost enthalpy difference = (Enthalpy in point C) - (Saturated liquid enthalpy)")));
  definitionTexts->addWidget(Text(trNoop("Defrost capacity factor is typically between 1 and 3")));

  auto* texts = new QVBoxLayout();
  texts->addWidget(points);
  texts->addWidget(definitions);
  texts->addStretch(1);
  auto* row = new QHBoxLayout();
  row->addLayout(pictures);
  // Stretch factor 1 gives the spare width to the texts; the pictures have factor 0.
  row->addLayout(texts, 1);
  return Page(row);
}

// Shared by the two drain method tabs. Line and LogPh are picture names, shown one above the
// other, and the first entry of Lines is the bold title. Unlike in Texts, an empty entry gets no
// special treatment here and would become an ordinary label.
QWidget* DrainPage(QWidget* Owner, const char* Line, const char* LogPh, std::initializer_list<const char*> Lines) {
  auto* pictures = new QVBoxLayout();
  pictures->addWidget(DialogPictureLabel(QString::fromLatin1(Line), Owner));
  pictures->addWidget(DialogPictureLabel(QString::fromLatin1(LogPh), Owner));
  pictures->addStretch(1);
  auto* texts = new QVBoxLayout();
  // True for the first pass only, so exactly one line, the title, is bold.
  bool first = true;
  for (const char* line : Lines) {
    texts->addWidget(Text(line, first));
    first = false;
  }
  texts->addStretch(1);
  auto* row = new QHBoxLayout();
  row->addLayout(pictures);
  row->addLayout(texts, 1);
  return Page(row);
}

// A short line in a legend colour.
QLabel* LegendLine(const QColor& Colour) {
  // The pixmap is filled completely, so no pixel is left uninitialised. The label keeps its own
  // copy, and the local one may go when the function returns.
  QPixmap line(24, 4);
  line.fill(Colour);
  auto* label = new QLabel();
  label->setPixmap(line);
  return label;
}

// Puts the picture with its axis caption on the left and the colour legend on the right, between
// the introductory sentences above and the pointer to the detailed help below.
QWidget* PressureGraphPage(QWidget* Owner) {
  auto* legend = new QGridLayout();
  // One legend row: the untranslated caption and the colour of its line.
  struct TEntry {
    const char* Text;
    QColor Colour;
  };
  // The colours of the curves in the picture.
  const TEntry entries[] = {{trNoop("Reduced pressure, point B"), QColor(0x15, 0x65, 0xc0)},
                            {trNoop("Drain line, point D"), QColor(0x2e, 0x7d, 0x32)},
                            {trNoop("Hot gas line, point C"), QColor(0xe6, 0x51, 0x00)},
                            {trNoop("Relieving pressure, point E"), QColor(0x6a, 0x1b, 0x9a)}};
  // Declared outside the loop because its final value is needed afterwards for the stretch row.
  int row = 0;
  for (const TEntry& entry : entries) {
    legend->addWidget(LegendLine(entry.Colour), row, 0);
    // The row is advanced here, after both cells of the entry are placed; advancing it in the call
    // above would put the caption one row below its line.
    legend->addWidget(new QLabel(Tr(entry.Text)), row++, 1);
  }
  // After four entries row is 4, the first unused row. Giving it the stretch pushes rows 0 to 3
  // together at the top.
  legend->setRowStretch(row, 1);
  legend->setColumnStretch(1, 1);

  auto* graph = new QVBoxLayout();
  graph->addWidget(DialogPictureLabel(QStringLiteral("defrost_pressure_graph"), Owner));
  // The caption of the horizontal axis is a label under the picture rather than part of it, so it
  // can be translated.
  auto* axis = new QLabel(Tr("Mass flow"));
  axis->setAlignment(Qt::AlignHCenter);
  graph->addWidget(axis);
  auto* graphRow = new QHBoxLayout();
  graphRow->addLayout(graph);
  graphRow->addLayout(legend, 1);

  auto* page = new QVBoxLayout();
  // The adjacent literals form one string, so the whole sentence is looked up as a single
  // translation text; changing a word changes that lookup.
  page->addWidget(Text(trNoop("For evaporator applications, you will be able to see an overview of defrost pressures when "
                       "you go to Manual edit mode.")));
  page->addWidget(Text(trNoop("This overview can be helpful when selecting the capcity factor or adding/removing components "
                       "from the defrost lines.")));
  page->addLayout(graphRow);
  page->addWidget(Text(trNoop("For detailed help on the Defrost pressure graph, press the details button below.")));
  page->addStretch(1);
  return Page(page);
}

// Asks for the session only after checking that there is one, so the dialog can also be made
// without it. The path is not tested here; that happens when the document is opened.
std::string DefaultHelpDocument() {
  if (Session::exists())
    return Session::get().DefrostHelpFile();
  return ProductVersionHandler().PFDir() + DefrostHelpFileName;
}

} // namespace

// Reads the default document path once. A later change in the session is not picked up;
// SetHelpDocument is the way to change the path of an existing dialog.
THotGasDefrostHelpDlg::THotGasDefrostHelpDlg(QWidget* Parent) : QDialog(Parent), FHelpDocument(DefaultHelpDocument()) {
  setWindowTitle(Tr("Hot gas defrost"));
  FPCMain = new QTabWidget();
  SetProgramLook(*FPCMain, false);
  FPCMain->addTab(InputsPage(this), Tr("Inputs"));
  FPCMain->addTab(DetailsPage(this), Tr("Details"));
  FPCMain->addTab(
      DrainPage(this, "pressure_control_line", "pressure_control_logph",
                {trNoop("Pressure controlled hot gas defrost"),
                 trNoop("In pressure controlled defrost, the drain valve is controlled by the pressure in the evaporator."),
                 trNoop("Initailly all hot gas is condensed and drain condition is saturated liquid (point D*)."),
                 trNoop("Later in the defrost process, some gas will pass through the evaporator without condensing (point D)."),
                 trNoop("The dimensioning condition for the defrost drain valve will be somewhere between:"),
                 trNoop("- Saturated liquid (dimensioning quality = 0): resulting in a relatively small valve"),
                 trNoop("- Saturated gas (dimensioning quality = 1): resulting in a relatively large valve"),
                 trNoop("Is is recommended to dimension the drain valve according to a condition close to saturated liquid."),
                 trNoop("This means that the dimensioning quality should be slightly larger than 0."),
                 trNoop("The gas bypass is unwanted and leads to losses.")}),
      Tr("Pressure control"));
  FPCMain->addTab(DrainPage(this, "liquid_drain_line", "liquid_drain_logph",
                            {trNoop("Liquid drain controlled hot gas defrost"),
                             trNoop("In liquid drain controlled defrost, the drain valve is only opening when liquid is present "
                             "at the evaporator outlet."),
                             trNoop("This means that the dimensioning condition should always be saturated liquid (dimensioning "
                             "quality = 0).")}),
                  Tr("Liquid drain"));
  // Must be added last: SetSynched takes the last tab to be this page, and a tab added after it
  // would be shown and hidden instead.
  FPCMain->addTab(PressureGraphPage(this), Tr("Defrost pressure graph"));
  FPCMain->setCurrentIndex(0);
  // The graph page starts hidden; a screen that has the graph asks for it with SetSynched(true).
  // The call has to follow the last addTab.
  SetSynched(false);

  auto* ok = new QPushButton(Tr("OK"));
  FBtnHelpPDF = new QPushButton(Tr("Details"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // The path is read at the click, not at this connection, so a document set after construction is
  // the one opened.
  connect(FBtnHelpPDF, &QPushButton::clicked, this, [this] { OpenHelpDocument(); });
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(FBtnHelpPDF);
  // The stretch between the buttons keeps the help button at the left edge and OK at the right.
  buttons->addStretch(1);
  buttons->addWidget(ok);

  // Constructing the layout on the dialog installs it, which makes the dialog the parent of the
  // tab control and the buttons.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FPCMain, 1);
  layout->addLayout(buttons);
}

// With the five tabs the constructor adds, this is index 4. That index holds only while a hidden
// page still counts as a tab.
void THotGasDefrostHelpDlg::SetSynched(bool Value) { SetTabShown(*FPCMain, FPCMain->count() - 1, Value); }

// Can be called without the button. Both ways of failing end in the same message, which names the
// path that was tried.
void THotGasDefrostHelpDlg::OpenHelpDocument() {
  // With an error code the file test answers false on a failed lookup instead of throwing out of a
  // button click.
  std::error_code ec;
  // The order matters: the desktop is asked only once the path is known to be a regular file, so a
  // folder or a missing file goes straight to the message.
  if (!std::filesystem::is_regular_file(FHelpDocument, ec) ||
      !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(FHelpDocument))))
    UserInteraction().Notify(TMessageKind::mkError, MessageTitle(TMessageKind::mkError),
                             TrFormat("The help document \"%s\" could not be opened.", {FHelpDocument}));
}

} // namespace fp
