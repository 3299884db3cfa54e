#include "ui/compressor/FCCDebugging.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "properties/UTranslate.h"
#include "ui/compressor/UCCDebugging.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {


QPushButton* Button(const char* Name, const char* Caption) {
  auto* button = new QPushButton(Tr(Caption));
  button->setObjectName(QString::fromLatin1(Name));
  return button;
}

QPlainTextEdit* Memo(const char* Name) {
  auto* memo = new QPlainTextEdit();
  memo->setObjectName(QString::fromLatin1(Name));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Tab-separated lists read as columns: a stop every 16 characters.
  memo->setTabStopDistance(16 * QFontMetricsF(memo->font()).horizontalAdvance(QLatin1Char('0')));
  return memo;
}

} // namespace

TFrameCCDebugging::TFrameCCDebugging(const TCCPerformanceDB& DB, const TDBCountryAndRegionList& Regions,
                                     QWidget* Parent)
    : QWidget(Parent), FDB(DB), FRegions(Regions) {
  setObjectName(QStringLiteral("TSDebugging"));
  Panel1 = new QWidget();
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // The equation-program text is for a general equation solver; the caption names none.
  BtnDbgEES = Button("BtnDbgEES", trNoop("Generate equation-program code"));
  BtnDbgListDB = Button("BtnDbgListDB", trNoop("List DB values"));
  BtnDbgCondUnitListGen = Button("BtnDbgCondUnitListGen", trNoop("Country/Region Ecodesign list for all condensing units"));
  CBDbgCalculateAsFQ1 = new QCheckBox(Tr("Calculate condensing units as Frostplanner1"));
  CBDbgCalculateAsFQ1->setObjectName(QStringLiteral("CBDbgCalculateAsFQ1"));
  CBDbgCalculateAsFQ1->setChecked(CUFirstGenerationCalc());
  CBDbgRGTInEcodesign = new QCheckBox(Tr("RGT in Ecodesign"));
  CBDbgRGTInEcodesign->setObjectName(QStringLiteral("CBDbgRGTInEcodesign"));
  CBDbgRGTInEcodesign->setChecked(true);
  LblDbgNum = new QLabel(QString::fromStdString(CCDatabaseCountsText(DB)));
  LblDbgNum->setObjectName(QStringLiteral("LblDbgNum"));

  auto* buttons = new QHBoxLayout();
  buttons->addWidget(BtnDbgEES);
  buttons->addWidget(BtnDbgListDB);
  buttons->addWidget(BtnDbgCondUnitListGen);
  buttons->addStretch(1);
  auto* switches = new QHBoxLayout();
  switches->addWidget(CBDbgCalculateAsFQ1);
  switches->addWidget(CBDbgRGTInEcodesign);
  switches->addStretch(1);
  switches->addWidget(LblDbgNum);
  auto* panel = new QVBoxLayout(Panel1);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addLayout(buttons);
  panel->addLayout(switches);

  PageControl1 = new QTabWidget();
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  MemoDbg = Memo("MemoDbg");
  PageControl1->addTab(MemoDbg, Tr("Information"));
  PCPolyGrids = new QTabWidget();
  PCPolyGrids->setObjectName(QStringLiteral("PCPolyGrids"));
  PageControl1->addTab(PCPolyGrids, Tr("Polynomials"));
  MemoSelection = Memo("MemoSelection");
  PageControl1->addTab(MemoSelection, Tr("Selection"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1);
  layout->addWidget(PageControl1, 1);

  connect(CBDbgCalculateAsFQ1, &QCheckBox::toggled, this, [](bool On) { SetCUFirstGenerationCalc(On); });
  connect(BtnDbgEES, &QPushButton::clicked, this, [this] {
    ShowText(FOpCond != nullptr ? CCEquationProgram(FProduct, *FOpCond) : std::vector<std::string>());
  });
  connect(BtnDbgListDB, &QPushButton::clicked, this, [this] { ShowText(CCListDBValues(FProduct)); });
  connect(BtnDbgCondUnitListGen, &QPushButton::clicked, this,
          [this] { ShowText(CCCondUnitEcodesignList(FDB, FRegions, CBDbgRGTInEcodesign->isChecked())); });
}

void TFrameCCDebugging::SetSelection(const TCCComponent* Product, const TOperatingConditions* OpCond) {
  FProduct = Product;
  FOpCond = OpCond;
}

void TFrameCCDebugging::ShowText(const std::vector<std::string>& Lines) {
  MemoDbg->clear();
  if (Lines.empty())
    return;
  QStringList text;
  for (const std::string& line : Lines)
    text << QString::fromStdString(line);
  MemoDbg->setPlainText(text.join(QLatin1Char('\n')));
  MemoDbg->selectAll();
  MemoDbg->copy();
}

TFrameCCDebugging* AddDebuggingTab(QTabWidget& Details, const TCCPerformanceDB& DB,
                                   const TDBCountryAndRegionList& Regions) {
  if (!DeveloperToolsBuilt())
    return nullptr;
  auto* tab = new TFrameCCDebugging(DB, Regions);
  Details.addTab(tab, QString::fromStdString(fp::tr("Debugging")));
  return tab;
}

} // namespace fp
