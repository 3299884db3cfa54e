// The review copies of the program's own buttons, the mean-temperature, hot-gas defrost and
// manage-columns dialogs and the news frame, filled from the sample data of the program folder.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "model/CSQLiteConnectionHandler.h"
#include "properties/CRefrigWrapper.h"
#include "properties/UFileUtilities.h"
#include "session/CResultColumns.h"
#include "session/CStandardConverters.h"
#include "ui/foundation/CArrowButton.h"
#include "ui/foundation/CDetailedButtons.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DHotGasDefrostHelp.h"
#include "ui/foundation/DManageColumns.h"
#include "ui/foundation/DMeanEvapTemp.h"
#include "ui/foundation/FNews.h"
#include "gallery/UScreenGallery.h"

namespace fp {

namespace {

// The program folder with the sample databases: the tool's own, or the build's "bin" beside it.
std::string SampleProgramFolder() {
  const std::string own = GetProgramFolder();
  if (QFile::exists(QString::fromStdString(own + "NewsDB.db3")))
    return own;
  return QDir(QApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toStdString() + "/";
}

// A glyph of two images (up and disabled) drawn here: a pipe cross-section.
QPixmap PipeGlyph() {
  QPixmap glyph(32, 16);
  glyph.fill(Qt::magenta);
  QPainter painter(&glyph);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const auto& [x, colour] : {std::pair{0, QColor(0x2f, 0x5f, 0x8f)}, std::pair{16, QColor(0x9a, 0xa5, 0xae)}}) {
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x + 2, 2, 12, 12));
    painter.drawEllipse(QRectF(x + 5, 5, 6, 6));
  }
  return glyph;
}

std::unique_ptr<QWidget> ButtonsScreen(TGalleryContext&) {
  auto screen = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(screen.get());
  auto* sizes = new QMenu(screen.get());
  for (const char* size : {"DN 25", "DN 32", "DN 40", "DN 50"})
    sizes->addAction(QString::fromLatin1(size));

  auto* arrows = new QHBoxLayout();
  auto* custom = new TArrowButton();
  custom->SetCaption(QStringLiteral("Custom"));
  custom->SetDropDown(sizes);
  custom->setMinimumWidth(110);
  auto* split = new TArrowButton();
  split->SetCaption(QStringLiteral("Pipe"));
  split->SetGlyph(PipeGlyph());
  split->SetDropDown(sizes);
  split->SetDropOnButtonClick(false);
  auto* flat = new TArrowButton();
  flat->SetDropDown(sizes);
  flat->SetFlat(true);
  auto* disabled = new TArrowButton();
  disabled->SetCaption(QStringLiteral("Disabled"));
  disabled->SetGlyph(PipeGlyph());
  disabled->SetDropDown(sizes);
  disabled->setEnabled(false);
  for (QWidget* button : {static_cast<QWidget*>(custom), static_cast<QWidget*>(split), static_cast<QWidget*>(flat),
                          static_cast<QWidget*>(disabled)})
    arrows->addWidget(button);
  for (const char* caption : {"Left", "Right"}) {
    auto* grouped = new TArrowButton(screen.get());
    grouped->SetCaption(QString::fromLatin1(caption));
    grouped->SetDropOnButtonClick(false);
    grouped->SetGroupIndex(1);
    grouped->SetDropDown(sizes);
    arrows->addWidget(grouped);
    grouped->SetDown(true);
  }
  arrows->addStretch(1);
  layout->addWidget(new QLabel(QStringLiteral("Arrow buttons: drop-down, split with glyph, flat, disabled, "
                                              "grouped (Right down)")));
  layout->addLayout(arrows);

  // The main window's top bar: grey hot and down faces.
  auto* bar = new QWidget();
  bar->setAutoFillBackground(true);
  QPalette light = bar->palette();
  light.setColor(QPalette::Window, QColor(0xe4, 0xe6, 0xe8));
  bar->setPalette(light);
  auto* barLayout = new QHBoxLayout(bar);
  const TDetailedButtonLook look = TDetailedButtonLook::ProgramLook();
  TDetailedSpeedButton* report = nullptr;
  for (const char* caption : {"Selections", "Report", "Bill of materials", "Copy", "Screen"}) {
    auto* button = new TDetailedSpeedButton(bar);
    button->SetCaption(QString::fromLatin1(caption));
    button->SetFlat(true);
    button->SetLook(look);
    if (QString::fromLatin1(caption) != QStringLiteral("Copy") && QString::fromLatin1(caption) != QStringLiteral("Screen"))
      button->SetGroupIndex(1);
    if (QString::fromLatin1(caption) == QStringLiteral("Report"))
      report = button;
    if (QString::fromLatin1(caption) == QStringLiteral("Screen"))
      button->setEnabled(false);
    if (QString::fromLatin1(caption) == QStringLiteral("Copy"))
      button->setAttribute(Qt::WA_UnderMouse);
    barLayout->addWidget(button);
  }
  report->SetDown(true);
  barLayout->addStretch(1);
  layout->addWidget(new QLabel(QStringLiteral("Top bar: Report down, Copy under the mouse, Screen disabled")));
  layout->addWidget(bar);
  layout->addStretch(1);
  return screen;
}

// Keeps the refrigerant of the sample field alive as long as the dialog.
class TRefrigerantHolder : public QObject {
public:
  TRefrigerantHolder(QObject* Parent, TRefrigWrapperHandle Handle) : QObject(Parent), Handle(std::move(Handle)) {}
  TRefrigWrapperHandle Handle;
};

std::unique_ptr<QWidget> MeanTemperatureScreen(TGalleryContext& Context) {
  SetProgramFolder(SampleProgramFolder());
  auto dialog = std::make_unique<TMeanEvapTempDlg>();
  // An evaporating temperature of R407C at -10 degC dew, fed with liquid at 35 degC.
  auto* holder = new TRefrigerantHolder(dialog.get(), GetRefrigWrapperList().CreateRefrigerantWrapper());
  TRefrigWrapper* refrigerant = holder->Handle.Get();
  refrigerant->SetRNumber("R407C");
  // The field stands on the calling screen; here on a hidden one.
  auto* callingScreen = new QWidget(dialog.get());
  callingScreen->hide();
  auto* field = new TLabeledSaturationPressureInput(callingScreen);
  field->SetUnitController(&Context.Units);
  field->SetUnitFamily(TUnitConvFamilyType::ufTemperature);
  field->SetRefrigerant(refrigerant);
  field->SetTemperatureInC(-10.0);
  const double hEvapIn = refrigerant->HBubT(273.15 + 35.0);
  field->SetOnGetHEvapIn([hEvapIn](double& HEvapIn) { HEvapIn = hEvapIn; });
  dialog->SetEdit(field);
  return dialog;
}

// The result columns of the filter driers in a liquid line, as the candidate grid offers them to
// manage: the engineer has moved the velocity up and hidden the working pressure.
class TColumnsHolder : public QObject {
public:
  explicit TColumnsHolder(QObject* Parent) : QObject(Parent) {}
  TColumnHandlerList Columns;
};

std::unique_ptr<QWidget> ManageColumnsScreen(TGalleryContext& Context) {
  auto dialog = std::make_unique<TManageColumnsDlg>();
  auto* holder = new TColumnsHolder(dialog.get());
  TColumnHandler& driers = *holder->Columns.FindHandler("FilterDrier");
  {
    // The columns take their translated names when their grid items are made.
    CreateStandardConverters(Context.Units);
    TSelectionGridItemList items;
    driers.SetupColumns(items, LineItemColumnFlags(TSystemType::stDry, TLineType::ltLiquidLine));
    ResetStandardConverters();
  }
  TResultColumnList& columns = driers.ResultColumns();
  for (const auto& column : columns) {
    if (column->AddFunction() == TResultColumnKind::rcVelocityIn) {
      column->SetTempIndex(1);
      column->SetVisible(true);
    } else if (column->AddFunction() == TResultColumnKind::rcMaxWorkingPressure) {
      column->SetVisible(false);
    }
  }
  driers.SortColumns();
  dialog->SetColumns(&driers);
  dialog->CLBColumns()->setCurrentRow(1);
  return dialog;
}

std::unique_ptr<QWidget> DefrostHelpScreen(int Page) {
  auto dialog = std::make_unique<THotGasDefrostHelpDlg>();
  dialog->SetSynched(true);
  dialog->PCMain()->setCurrentIndex(Page);
  return dialog;
}

// The news of the sample database, newest release first, and two made-up items: one without a
// picture and one whose header is too long for the frame.
std::unique_ptr<QWidget> NewsScreen(TGalleryContext&) {
  auto screen = std::make_unique<QWidget>();
  screen->setAutoFillBackground(true);
  QPalette white = screen->palette();
  white.setColor(QPalette::Window, Qt::white);
  screen->setPalette(white);
  auto* layout = new QVBoxLayout(screen.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The news dialog's scroll box is as wide as one frame.
  screen->setFixedWidth(600);
  std::vector<TFrameNews*> frames;
  const auto addItem = [&](const QString& Header, const QString& Details, const QByteArray& Png) {
    auto* frame = new TFrameNews(screen.get());
    frame->LblHeader()->setText(Header);
    frame->MemoDetail()->setPlainText(Details);
    QPixmap picture;
    if (!Png.isEmpty() && picture.loadFromData(Png, "PNG"))
      frame->ImageProduct()->setPixmap(picture);
    else
      frame->ImageProduct()->hide();
    layout->addWidget(frame);
    frames.push_back(frame);
  };
  TSQLiteConnectionHandler news(SampleProgramFolder() + "NewsDB.db3", false, "");
  if (news.Initialized()) {
    news.SetSQLText("select * from SplashNews where Version = '2.0.0.500' order by SortOrder;");
    news.OpenQuery();
    for (; news.HasData(); news.NextData()) {
      const TBytes image = news.StreamField("Image");
      addItem(QString::fromStdString(news.TextField("Header")), QString::fromStdString(news.TextField("Details")),
              QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())));
    }
  }
  addItem(QStringLiteral("Kältemittelleitungen mit Ventilstationen und Verdampferanwendungen im Überblick"),
          QStringLiteral("A header longer than the frame: its font shrinks until it fits on one line."), {});
  layout->addStretch(1);
  // As the dialog does: the headers are fitted once the frames have their places.
  layout->activate();
  for (TFrameNews* frame : frames)
    frame->UpdateSize();
  return screen;
}

} // namespace

void RegisterSmallScreensGallery() {
  RegisterGalleryScreen("buttons", ButtonsScreen);
  RegisterGalleryScreen("mean-temperature", MeanTemperatureScreen);
  const char* pages[] = {"inputs", "details", "pressure-control", "liquid-drain", "pressure-graph"};
  for (int page = 0; page < 5; ++page)
    RegisterGalleryScreen(std::string("hot-gas-defrost-") + pages[page],
                          [page](TGalleryContext&) { return DefrostHelpScreen(page); });
  RegisterGalleryScreen("news", NewsScreen);
  RegisterGalleryScreen("manage-columns", ManageColumnsScreen);
}

} // namespace fp
