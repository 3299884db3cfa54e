// The industrial evaporator screen on Qt's offscreen platform: the page built over the sample
// station with its picture, buttons, four line pages and chart; the marks after a line page
// changed the conditions; the edit buttons; and the edit confirmation's look and keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <functional>
#include <string_view>
#include <typeinfo>

#include "model/CDataStorage.h"
#include "model/COperatingConditions.h"
#include "model/UModelSettings.h"
#include "selections/CSubSystemSelection.h"
#include "ui/foundation/CBomList.h"
#include "ui/foundation/CItemsPageControl.h"
#include "session/CUnitConvSet.h"
#include "ui/foundation/CReportBands.h"
#include "ui/foundation/ShownLanguageSupport.h"
#include "ui/foundation/UReportRenderer.h"
#include "ui/foundation/ShownTextsSupport.h"
#include "ui/line/FNewLine.h"
#include "ui/line/FOperatingConditions.h"
#include "ui/station/DConfirmEditSelections.h"
#include "ui/station/DLineItemResults.h"
#include "ui/station/EvapStationTestSupport.h"
#include "ui/station/FIndustrialValveApplication.h"
#include "ui/station/FMultiLine.h"

namespace fp::test {
namespace {

// The station's picture is reduced to its box once for every box of that size: each station's
// screen shows the same picture, and a reduction made anew for each cost its first showing a
// tenth of its time. The reduction is that of the box's own size.
TEST(ApplicationImageBox, BoxesOfOneSizeShareOneReductionOfThePicture) {
  QImage picture(800, 400, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  TApplicationImageBox first;
  TApplicationImageBox second;
  for (TApplicationImageBox* box : {&first, &second}) {
    box->resize(400, 300);
    box->SetPicture(picture);
  }
  ASSERT_EQ(first.Scaled().size(), QSize(400, 200));
  EXPECT_EQ(second.Scaled().cacheKey(), first.Scaled().cacheKey()) << "one reduction for both boxes";
  second.resize(200, 300);
  EXPECT_EQ(second.Scaled().size(), QSize(200, 100)) << "another size: reduced to it";
  TApplicationImageBox large;
  large.resize(1000, 600);
  large.SetPicture(picture);
  EXPECT_EQ(large.Scaled().cacheKey(), picture.cacheKey()) << "never enlarged";
}

TEST(ConfirmEditSelections, ShortCaptionsGiveCentredButtonsOf75Pixels) {
  TConfirmEditSelectionsDlg dialog;
  dialog.show();
  const int width = dialog.BtnWizard->width();
  EXPECT_EQ(width, ConfirmButtonMinWidth);
  EXPECT_EQ(dialog.BtnManual->width(), width);
  EXPECT_EQ(dialog.BtnCancel->width(), width);
  EXPECT_EQ(dialog.BtnManual->x() - dialog.BtnWizard->x(), width + 10);
  const int leftRoom = dialog.BtnWizard->x();
  const int rightRoom = dialog.width() - (dialog.BtnCancel->x() + width);
  EXPECT_LE(std::abs(leftRoom - rightRoom), 1) << "centred";
  EXPECT_TRUE(dialog.BtnWizard->isDefault());
}

// The German question said "Von Hand" where its button read "Handbetätigt", a valve's word.
TEST(ConfirmEditSelections, TheQuestionNamesTheButtonsAsTheyRead) {
  for (const char* language : {"en", "de"}) {
    const TShownLanguage shown(language);
    TConfirmEditSelectionsDlg dialog;
    for (QPushButton* button : {dialog.BtnWizard, dialog.BtnManual}) {
      const QString caption = button->text();
      EXPECT_TRUE(dialog.LblWizard->text().startsWith("- " + caption + ":") ||
                  dialog.LblManual->text().startsWith("- " + caption + ":"))
          << language << ": no line of the question names \"" << caption.toStdString() << "\"";
    }
    EXPECT_TRUE(dialog.LblNote->text().contains(dialog.BtnManual->text())) << language;
  }
}

TEST(ConfirmEditSelections, EscapeIsCancelEnterIsWizardManualIsItsOwn) {
  {
    TConfirmEditSelectionsDlg dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(ConfirmEditChoice(dialog.result()), 2);
  }
  {
    TConfirmEditSelectionsDlg dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(ConfirmEditChoice(dialog.result()), 0);
  }
  {
    TConfirmEditSelectionsDlg dialog;
    dialog.show();
    dialog.BtnManual->click();
    EXPECT_EQ(ConfirmEditChoice(dialog.result()), 1);
  }
}

class TIndustrialValveApplicationTest : public TWithEvaporatorStation {
protected:
  TFrameIndustrialValveApplication& Page(TIndustrialValveStation& S) {
    WithPictures();
    FPage = std::make_unique<TFrameIndustrialValveApplication>(nullptr, Units, nullptr, &Columns);
    FPage->resize(1400, 900);
    BuildIndustrialValveApplication(*FPage, S, "Defrost pressure graph");
    return *FPage;
  }
  void TearDown() override {
    FPage.reset();
    TWithEvaporatorStation::TearDown();
  }
  // The station as the project file holds it.
  static std::string StoredStation(const TIndustrialValveStation& S) {
    TDataStorage storage(false, std::string());
    S.SaveToStorage(storage, "Station");
    return storage.SaveToBytes();
  }
  // The texts the page shows, its line pages' included.
  static std::vector<std::string> ShownWithLinePages(TFrameIndustrialValveApplication& Page) {
    std::vector<std::string> texts = ShownTexts(Page);
    for (int i = 0; i < 4; ++i) {
      const std::vector<std::string> own = ShownTexts(*Page.LinePage(i));
      texts.insert(texts.end(), own.begin(), own.end());
    }
    return texts;
  }
  // Every position's candidates and the recommended one ("-" while none), line by line.
  static std::vector<std::string> Candidates(TIndustrialValveStation& S) {
    std::vector<std::string> held;
    for (int l = 0; l < S.SubSystem().Count(); ++l) {
      const auto& line = dynamic_cast<const TACSelectionLine&>(S.SubSystem().Items(l));
      for (int i = 0; i < line.Count(); ++i) {
        const TACComponentSelection& position = line.Items(i);
        std::string text = line.SelectionName() + " " + std::to_string(i) + ":";
        for (int c = 0; c < position.Count(); ++c)
          text += " " + position.Items(c).ProductID();
        text += " / " + (position.Recommended() != nullptr ? position.Recommended()->ProductID() : std::string("-"));
        held.push_back(text);
      }
    }
    return held;
  }
  std::unique_ptr<TFrameIndustrialValveApplication> FPage;
};

TEST_F(TIndustrialValveApplicationTest, TheOverviewHoldsThePictureTheButtonsAndFiveSubPages) {
  TIndustrialValveStation& s = Station();
  TFrameIndustrialValveApplication& page = Page(s);
  EXPECT_FALSE(page.ManualMode());
  ASSERT_EQ(page.PCSubSystem->count(), 5);
  EXPECT_EQ(page.PCSubSystem->tabText(4).toStdString(), "Defrost pressure graph");
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(page.LinePage(i), nullptr);
    EXPECT_EQ(page.LinePage(i)->Selection(), &s.SubSystem().Items(i));
  }
  ASSERT_NE(page.ChartPage(), nullptr);
  // The composed picture: the application picture and the line names beside it.
  ASSERT_FALSE(page.ApplicationPicture().isNull());
  EXPECT_GT(page.ComposedPicture().width(), page.ApplicationPicture().width() + 10);
  EXPECT_EQ(page.ComposedPicture().height(), page.ApplicationPicture().height());
  // Another screen of the same station is given the same pictures, not ones painted anew.
  TFrameIndustrialValveApplication again(nullptr, Units, nullptr, &Columns);
  again.resize(1400, 900);
  BuildIndustrialValveApplication(again, s, "Defrost pressure graph");
  EXPECT_EQ(again.ApplicationPicture().cacheKey(), page.ApplicationPicture().cacheKey());
  EXPECT_EQ(again.ComposedPicture().cacheKey(), page.ComposedPicture().cacheKey());

  int components = 0;
  for (int i = 0; i < 4; ++i)
    components += LineOf(s, i).Count();
  const std::vector<TMyBitBtn*> buttons = page.ComponentButtons();
  EXPECT_EQ(static_cast<int>(buttons.size()), components);
  // A click opens the pop-up of the button's own line position.
  TMyBitBtn* clicked = nullptr;
  page.RunComponentPopup = [&clicked](TMyBitBtn& Button, QPoint) { clicked = &Button; };
  buttons.back()->click();
  ASSERT_EQ(clicked, buttons.back());
  EXPECT_NE(clicked->Line, nullptr);
  EXPECT_TRUE(clicked->Index >= 0 && clicked->Index < clicked->Line->Count());
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(page.LineCaption(i).Text.find("Total pressure drop = "), std::string::npos);
  // The report lists each line page with its items, not the chart in the overview.
  EXPECT_EQ(s.ReportItems().Items(0).ReportItemCaption, LineOf(s, 0).SelectionName());
}

// Made among other screens (the report's), the station's parts come one at a time with the
// owner's events in between: after the overview, and, once its line pages are needed, between
// each line page's widgets and its first calculation, and before and after the chart's drawing
// (which rates the lines over its range). The station and the page are those of a station made in
// one piece.
TEST_F(TIndustrialValveApplicationTest, MadeInStepsIsTheSameAsMadeInOnePiece) {
  const auto shown = ShownWithLinePages;
  TIndustrialValveStation& whole = Station();
  TFrameIndustrialValveApplication& onePiece = Page(whole);
  const std::vector<std::string> wholeShown = shown(onePiece);
  const std::string wholeStored = StoredStation(whole);
  std::vector<bool> buttons;
  for (const TMyBitBtn* button : onePiece.ComponentButtons())
    buttons.push_back(button->isEnabled());
  FPage.reset();

  TIndustrialValveStation& stepped = Station();
  auto page = std::make_unique<TFrameIndustrialValveApplication>(nullptr, Units, nullptr, &Columns);
  page->resize(1400, 900);
  // The line pages standing at each break, and whether they had been calculated.
  std::vector<std::string> breaks;
  int steps = 0;
  const auto recordBreak = [&] {
    int count = 0;
    while (count < 4 && page->BuiltLinePage(count) != nullptr)
      ++count;
    std::string pages = std::to_string(count);
    if (const TMultiLineFrame* chart = page->BuiltChartPage())
      pages = "5" + std::string(chart->Plot().Empty ? " chart empty" : " chart drawn");
    else if (count > 0)
      pages += page->BuiltLinePage(count - 1)->Selection() == nullptr ? " new" : " calculated";
    breaks.push_back(pages);
    QApplication::processEvents();
  };
  BuildIndustrialValveApplication(*page, stepped, "Defrost pressure graph", [&steps] { ++steps; }, recordBreak);
  page->MakeWaitingPages(recordBreak);
  EXPECT_EQ(breaks, (std::vector<std::string>{"0", "1 new", "2 new", "3 new", "4 new", "5 chart empty", "5 chart drawn"}));
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(StoredStation(stepped), wholeStored);
  EXPECT_EQ(shown(*page), wholeShown);
  std::vector<bool> steppedButtons;
  for (const TMyBitBtn* button : page->ComponentButtons())
    steppedButtons.push_back(button->isEnabled());
  EXPECT_EQ(steppedButtons, buttons);
  page.reset();
}

// What the overview of a station shows: its texts, the line captions' marks and notes, and each
// component button's picture, colour and hint.
std::vector<std::string> OverviewOf(TFrameIndustrialValveApplication& Page) {
  std::vector<std::string> shown = ShownTexts(Page);
  for (int i = 0; i < 4; ++i) {
    const TApplicationLineCaption& caption = Page.LineCaption(i);
    shown.push_back(caption.Text + (caption.Red ? " [red]" : "") + (caption.Note ? " [note] " + caption.Hint : ""));
  }
  for (const TMyBitBtn* button : Page.ComponentButtons())
    shown.push_back(button->objectName().toStdString() + " " + button->toolTip().toStdString() + " " +
                    button->styleSheet().toStdString() + " " + std::to_string(button->icon().cacheKey() != 0));
  return shown;
}

// The report's bands as text: kind, header, columns and info lines, pictures by their pixels,
// grids by their cells and charts by the pixels they print.
std::vector<std::string> ReportTexts(const TBaseReportBandList& Bands) {
  std::vector<std::string> texts;
  const auto values = [&texts](const char* Where, TReportColumnValueList& List) {
    for (const auto& value : List)
      texts.push_back(std::string(Where) + " " + value->HeaderStr + " = " + value->ValueStr + " " + value->UnitStr);
  };
  const auto pixels = [](const QImage& Picture) {
    if (Picture.isNull())
      return std::string("no picture");
    const QImage argb = Picture.convertToFormat(QImage::Format_ARGB32);
    return std::to_string(argb.width()) + "x" + std::to_string(argb.height()) + " " +
           std::to_string(std::hash<std::string_view>()(
               std::string_view(reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes())));
  };
  for (const auto& band : Bands) {
    const TBaseReportBand& kind = *band;
    texts.push_back(std::string(typeid(kind).name()) + " " + band->Header + (band->NewPage ? " [new page]" : ""));
    if (auto* column = dynamic_cast<TColumnBand*>(band.get())) {
      values("left", column->LeftColumn());
      values("right", column->RightColumn());
      values("info", column->InfoLines());
      texts.push_back(pixels(column->Bitmap));
      if (const auto* element = dynamic_cast<TLineElementBand*>(band.get()))
        texts.push_back(pixels(element->ElementBitmap));
    } else if (auto* grid = dynamic_cast<TAdvSGBand*>(band.get())) {
      values("info", grid->InfoLines());
      for (const QImage& picture : grid->Bitmaps())
        texts.push_back(pixels(picture));
      if (const TGridCellTable* cells = grid->AdvSG())
        for (int r = 0; r < cells->RowCount(); ++r)
          for (int c = 0; c < cells->ColCount(); ++c)
            texts.push_back(cells->Text(c, r));
    } else if (auto* chart = dynamic_cast<TChartBand*>(band.get()); chart != nullptr && chart->HasChart()) {
      TQtTextMeasurer measurer;
      TReportPage page(measurer);
      SetupReportPage(page, TPageOrientation::poPortrait);
      TfrxBandList placed;
      chart->AddBand(page, placed);
      for (const auto& object : chart->Band()->Objects)
        if (const auto* picture = dynamic_cast<const TReportPicture*>(object.get()))
          texts.push_back(pixels(picture->Picture()));
    }
  }
  return texts;
}

// A station shown in its overview makes its line pages and its chart only once they are needed:
// a sub-page in view (the manual view), the report, the bill of materials, other preferences.
// Until then the overview shows and the station stores what they do with the pages made; once the
// pages are made, the overview, every page, the station stored, the report and the bill are those
// of a station whose pages were made with it, for a station built here and one read from a file
// alike.
TEST_F(TIndustrialValveApplicationTest, ItsLinePagesAreMadeOnceNeededAndAreThenThoseMadeWithTheStation) {
  using TNeed = std::function<std::vector<std::string>(TFrameIndustrialValveApplication&, TIndustrialValveStation&)>;
  const std::vector<std::pair<std::string, TNeed>> needs{
      {"the manual view",
       [](TFrameIndustrialValveApplication& Page, TIndustrialValveStation&) {
         Page.SetManualSelection();
         return std::vector<std::string>();
       }},
      {"the report",
       [](TFrameIndustrialValveApplication& Page, TIndustrialValveStation& S) {
         TBaseReportBandList bands;
         Page.AddReportItems(bands, std::vector<bool>(S.ReportItems().Count(), true));
         return ReportTexts(bands);
       }},
      {"the bill",
       [](TFrameIndustrialValveApplication& Page, TIndustrialValveStation&) {
         TBomList bill;
         Page.GetBOM(bill);
         std::vector<std::string> rows;
         for (int i = 0; i < bill.Count(); ++i)
           rows.push_back(std::to_string(bill.Items(i).Quantity) + " " + bill.Items(i).Description + " " +
                          bill.Items(i).CodeNumber + " " + bill.Items(i).TypeCode);
         return rows;
       }},
      {"other preferences",
       [](TFrameIndustrialValveApplication& Page, TIndustrialValveStation&) {
         Page.RefreshSelection();
         return std::vector<std::string>();
       }},
  };
  WithPictures();
  const std::string file = StoredStation(Station(true));
  for (const bool read : {false, true}) {
    // Two equal stations, built here or read from the same file.
    std::vector<std::unique_ptr<TIndustrialValveStation>> held;
    const auto station = [&]() -> TIndustrialValveStation& {
      if (!read)
        return Station(true);
      held.push_back(std::make_unique<TIndustrialValveStation>());
      TDataStorage storage(false, std::string());
      EXPECT_TRUE(storage.LoadFromBytes(file));
      held.back()->LoadFromStorage(storage, "Station");
      return *held.back();
    };
    const auto page = [this](TIndustrialValveStation& S) {
      auto made = std::make_unique<TFrameIndustrialValveApplication>(nullptr, Units, nullptr, &Columns);
      made->resize(1400, 900);
      BuildIndustrialValveApplication(*made, S, "Defrost pressure graph");
      return made;
    };
    for (const auto& [what, need] : needs) {
      SCOPED_TRACE(std::string(read ? "read from a file, " : "built here, ") + "made for " + what);
      TIndustrialValveStation& withPages = station();
      auto madeWith = page(withPages);
      ASSERT_NE(madeWith->LinePage(0), nullptr) << "made now";
      const std::vector<std::string> overviewWith = OverviewOf(*madeWith);

      TIndustrialValveStation& waiting = station();
      auto later = page(waiting);
      for (int i = 0; i < later->PCSubSystem->count(); ++i)
        EXPECT_EQ(later->PCSubSystem->Sheet(i)->ClientFrame(), nullptr) << "sub-page " << i << " made with the overview";
      EXPECT_EQ(later->PCSubSystem->count(), 5) << "a tab for every line and the chart";
      EXPECT_EQ(OverviewOf(*later), overviewWith);
      EXPECT_TRUE(StoredStation(waiting) == StoredStation(withPages)) << "the station stored while its pages wait";

      const std::vector<std::string> answerWith = need(*madeWith, withPages);
      const std::vector<std::string> answer = need(*later, waiting);
      for (int i = 0; i < later->PCSubSystem->count(); ++i)
        EXPECT_NE(later->PCSubSystem->Sheet(i)->ClientFrame(), nullptr) << "sub-page " << i << " once needed";
      EXPECT_EQ(answer, answerWith);
      EXPECT_EQ(OverviewOf(*later), OverviewOf(*madeWith));
      EXPECT_EQ(ShownWithLinePages(*later), ShownWithLinePages(*madeWith));
      EXPECT_EQ(ShownTexts(*later->ChartPage()), ShownTexts(*madeWith->ChartPage()));
      EXPECT_TRUE(StoredStation(waiting) == StoredStation(withPages)) << "the station stored";
      EXPECT_EQ(waiting.ReportItems().Count(), withPages.ReportItems().Count());
    }
  }
}

// The report of a station whose overview was never shown (its screen made for the report) is that
// of a station whose line pages were looked at first.
TEST_F(TIndustrialValveApplicationTest, TheReportOfAStationNeverShownIsThatOfOneShown) {
  WithPictures();
  const auto reportOf = [this](bool PagesShownFirst) {
    TIndustrialValveStation& s = Station(true);
    TFrameIndustrialValveApplication page(nullptr, Units, nullptr, &Columns);
    page.resize(1400, 900);
    BuildIndustrialValveApplication(page, s, "Defrost pressure graph");
    for (int i = 0; i < page.PCSubSystem->count(); ++i)
      EXPECT_EQ(page.PCSubSystem->Sheet(i)->ClientFrame(), nullptr) << "sub-page " << i << " before it is needed";
    if (PagesShownFirst) {
      page.show();
      for (int i = 0; i < 4; ++i)
        page.LinePage(i)->show();
      QApplication::processEvents();
    }
    TBaseReportBandList bands;
    page.AddReportItems(bands, std::vector<bool>(s.ReportItems().Count(), true));
    return std::make_pair(ReportTexts(bands), StoredStation(s));
  };
  const auto shown = reportOf(true);
  const auto neverShown = reportOf(false);
  EXPECT_EQ(neverShown.first, shown.first);
  EXPECT_TRUE(neverShown.second == shown.second) << "the station stored after the report";
}

// A station read from a file that lists its lines' candidates holds them as the file has them and
// rates none of them while it is read (that rating was most of a project's opening): the station
// stores what it was read from, and once its screen is made, it shows and stores what a station
// whose lines were rated as they were read shows and stores, with the same candidates and
// recommendations.
TEST_F(TIndustrialValveApplicationTest, AReopenedStationRatesNoCandidateUntilItsScreenShowsThem) {
  const std::string stored = StoredStation(Station(true));
  const auto read = [&stored](TIndustrialValveStation& Into) {
    TDataStorage storage(false, std::string());
    ASSERT_TRUE(storage.LoadFromBytes(stored));
    Into.LoadFromStorage(storage, "Station");
  };
  TIndustrialValveStation ratedAtOnce;
  read(ratedAtOnce);
  for (int l = 0; l < ratedAtOnce.SubSystem().Count(); ++l)
    dynamic_cast<TACSelectionLine&>(ratedAtOnce.SubSystem().Items(l)).RateCandidatesRead();
  TIndustrialValveStation later;
  read(later);
  int unratedLines = 0;
  for (int l = 0; l < later.SubSystem().Count(); ++l)
    unratedLines += dynamic_cast<const TACSelectionLine&>(later.SubSystem().Items(l)).CandidatesUnrated() ? 1 : 0;
  EXPECT_EQ(unratedLines, 4) << "lines whose candidates wait for their rating";
  EXPECT_TRUE(StoredStation(later) == stored) << "the station read stores what it was read from";
  EXPECT_TRUE(StoredStation(ratedAtOnce) == stored);

  const std::vector<std::string> shownRated = ShownWithLinePages(Page(ratedAtOnce));
  const std::string storedRated = StoredStation(ratedAtOnce);
  const std::vector<std::string> candidatesRated = Candidates(ratedAtOnce);
  FPage.reset();
  EXPECT_EQ(ShownWithLinePages(Page(later)), shownRated);
  EXPECT_TRUE(StoredStation(later) == storedRated);
  EXPECT_EQ(Candidates(later), candidatesRated);
  // The page's line frames point into the stations of this test: they go first.
  FPage.reset();
}

// A line page whose conditions hold a drain dimensioned at zero vapour quality (taken over from a
// station with a float drain) tells a change of conditions while it opens, and rates its line at
// once. The station's pages rate by the station's rule from that first rating on: by "All by size",
// chosen on a plain line page before, that rating gave every position the line connector's bore,
// and the next rating gave the fittings back the bore of the connector in front of them. The
// stored station is the same whichever rule the plain line pages follow.
TEST_F(TIndustrialValveApplicationTest, ItsLinePagesRateByTheStationsRuleAlsoWhileTheyOpen) {
  const auto opened = [this](TLineSelectionCriteria PlainLinesRule) {
    TScopedSetting<TLineSelectionCriteria> rule(ModelSettings().LineSelectionCriteria, PlainLinesRule);
    TIndustrialValveStation& s = Station();
    for (int i = 0; i < 4; ++i)
      LineOf(s, i).OperatingConditions().DefrostOpCond().ValveDimXZero = true;
    Page(s);
    const std::string stored = StoredStation(s);
    FPage.reset();
    return stored;
  };
  // Where the stores part, a few bytes on either side (the whole store is thousands of bytes).
  const auto from = [](const std::string& Stored, const std::string& Other) {
    std::size_t at = 0;
    while (at < Stored.size() && at < Other.size() && Stored[at] == Other[at])
      ++at;
    return testing::PrintToString(Stored.substr(at < 60 ? 0 : at - 60, 120));
  };
  const std::string byStationsRule = opened(StationLineCriteria);
  for (TLineSelectionCriteria rule : {TLineSelectionCriteria::lscSize, TLineSelectionCriteria::lscAllDefault}) {
    const std::string stored = opened(rule);
    EXPECT_TRUE(stored == byStationsRule) << static_cast<int>(rule) << ": " << from(stored, byStationsRule)
                                          << " where the station's rule stores " << from(byStationsRule, stored);
  }
}

TEST_F(TIndustrialValveApplicationTest, AChangeOnOneLinePageMarksTheOtherThreeNeverTheChart) {
  TIndustrialValveStation& s = Station();
  TFrameIndustrialValveApplication& page = Page(s);
  page.SetManualSelection();
  int told = 0;
  page.OnConditionChanged = [&told](TSelectionFrame*, TFrostplannerSelection*) { ++told; };
  page.LineConditionChanged(page.LinePage(1), &s.SubSystem().Items(1));
  EXPECT_EQ(told, 1);
  for (int i : {0, 2, 3})
    EXPECT_EQ(page.LinePage(i)->UpdateOpCond(), TOpCondUpdateState::usRecalc) << i;
  EXPECT_EQ(page.LinePage(1)->UpdateOpCond(), TOpCondUpdateState::usNone);
  EXPECT_EQ(page.ChartPage()->UpdateOpCond(), TOpCondUpdateState::usNone);

  // The chart recalculates the marked hot-gas and drain lines but leaves their marks.
  page.PCSubSystem->setCurrentIndex(4);
  EXPECT_FALSE(page.ChartPage()->Plot().Empty);
  EXPECT_EQ(page.LinePage(2)->UpdateOpCond(), TOpCondUpdateState::usRecalc);
  // A drawn line tells the differences between its ends.
  User->Messages.clear();
  page.ChartPage()->ShowMeasurement(QPointF(100.0, 2.0), QPointF(150.0, 3.5));
  ASSERT_EQ(User->Messages.size(), 1u);
  EXPECT_NE(User->Messages[0].Text.find("Difference in mass flow = 50"), std::string::npos) << User->Messages[0].Text;
  EXPECT_NE(User->Messages[0].Text.find("Difference in pressure = 1.5"), std::string::npos) << User->Messages[0].Text;
  // Showing a marked page recalculates it once.
  page.PCSubSystem->setCurrentIndex(0);
  EXPECT_EQ(page.LinePage(0)->UpdateOpCond(), TOpCondUpdateState::usNone);
}

// Drawing the chart rates the hot-gas and drain lines over its range and back at their own load,
// which leaves their results a little apart from before. The chart is drawn with the page and
// again only when a line changed: showing the chart or building the report leaves the station as
// the page made it, so neither asks to save the project.
TEST_F(TIndustrialValveApplicationTest, TheChartIsDrawnWithThePageAndAgainOnlyWhenALineChanged) {
  TIndustrialValveStation& s = Station();
  TFrameIndustrialValveApplication& page = Page(s);
  const auto stored = [&s] { return StoredStation(s); };
  EXPECT_FALSE(page.ChartPage()->Plot().Empty) << "drawn with the page";
  const std::string made = stored();
  const double range = page.ChartPage()->Plot().MDotMax;
  page.PCSubSystem->setCurrentIndex(4);
  TBaseReportBandList bands;
  page.AddReportItems(bands, std::vector<bool>(s.ReportItems().Count(), true));
  page.AddReportItems(bands, std::vector<bool>(s.ReportItems().Count(), true));
  EXPECT_EQ(stored(), made) << "the chart's tab and the report changed the station";

  page.PCSubSystem->setCurrentIndex(1);
  s.SubSystem().Items(1).OperatingConditions().OneStage().Capacity = 30000.0;
  page.LineConditionChanged(page.LinePage(1), &s.SubSystem().Items(1));
  page.PCSubSystem->setCurrentIndex(4);
  EXPECT_LT(page.ChartPage()->Plot().MDotMax, range) << "the chart of the smaller load is drawn anew";
}

// A change of units shows the station's lines, its details and its defrost chart in the new units
// from what was rated: the station stays as the page made it, also through the report, and back
// in the first units every text is as before.
TEST_F(TIndustrialValveApplicationTest, AChangeOfUnitsShowsTheStationAndItsChartWithoutRatingThemAgain) {
  const auto useUnitSet = [this](int Kind) {
    CreateStandardUnitSet(Units.UnitFamilies(), Kind)->ApplyToFamiles(Units.UnitFamilies());
  };
  useUnitSet(1);
  TIndustrialValveStation& s = Station();
  TFrameIndustrialValveApplication& page = Page(s);
  const auto stored = [&s] { return StoredStation(s); };
  const std::string made = stored();
  const std::vector<TPlotXY> hotGas = page.ChartPage()->Plot().Curves.at(0).Points;
  // The overview, every line page and the chart.
  const auto shown = [&page] {
    std::vector<std::string> texts = ShownTexts(page);
    for (const QWidget* sub : {static_cast<QWidget*>(page.LinePage(0)), static_cast<QWidget*>(page.LinePage(1)),
                               static_cast<QWidget*>(page.LinePage(2)), static_cast<QWidget*>(page.LinePage(3)),
                               static_cast<QWidget*>(page.ChartPage())}) {
      const std::vector<std::string> own = ShownTexts(*sub);
      texts.insert(texts.end(), own.begin(), own.end());
    }
    return texts;
  };
  const std::vector<std::string> international = shown();

  useUnitSet(2);
  page.RefreshUnits();
  const std::vector<std::string> american = shown();
  EXPECT_TRUE(AnyHolds(american, "psi"));
  EXPECT_FALSE(AnyHolds(american, "°C"));
  EXPECT_NE(page.ChartPage()->ChartDP->axes(Qt::Vertical).at(0)->titleText().toStdString().find("psi"),
            std::string::npos)
      << "the chart's pressure axis";
  EXPECT_EQ(page.ChartPage()->Plot().Curves.at(0).Points.size(), hotGas.size());
  TBaseReportBandList bands;
  page.AddReportItems(bands, std::vector<bool>(s.ReportItems().Count(), true));
  EXPECT_EQ(stored(), made) << "the switch or the report after it changed the station";

  useUnitSet(1);
  page.RefreshUnits();
  EXPECT_EQ(shown(), international) << "back in the first units";
  const std::vector<TPlotXY>& back = page.ChartPage()->Plot().Curves.at(0).Points;
  ASSERT_EQ(back.size(), hotGas.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_DOUBLE_EQ(back[i].X, hotGas[i].X) << i;
    EXPECT_DOUBLE_EQ(back[i].Y, hotGas[i].Y) << i;
  }
  EXPECT_EQ(stored(), made);
}

TEST_F(TIndustrialValveApplicationTest, EditButtonsAskTheWizardOrSwitchToManual) {
  TIndustrialValveStation& s = Station();
  TFrameIndustrialValveApplication& page = Page(s);
  std::vector<int> steps;
  page.OnRunWizard = [&steps](QObject*, int Step) { steps.push_back(Step); };
  page.RunConfirmEdit = [] { return 2; };
  page.BtnDetails->click();
  EXPECT_TRUE(steps.empty()) << "Cancel does nothing";
  page.RunConfirmEdit = [] { return 0; };
  page.BtnDetails->click();
  page.BtnOpCond->click();
  EXPECT_EQ(steps, (std::vector<int>{-1, 3}));
  EXPECT_FALSE(page.ManualMode());

  const int overviewItems = s.ReportItems().Count();
  page.RunConfirmEdit = [] { return 1; };
  page.BtnDetails->click();
  EXPECT_TRUE(page.ManualMode());
  EXPECT_TRUE(s.ManualSelection);
  EXPECT_GT(s.ReportItems().Count(), overviewItems) << "the chart joins the report in the manual mode";
  for (int i = 0; i < LineOf(s, 0).Count(); ++i)
    EXPECT_TRUE(LineOf(s, 0).Selected(i)->CustomName().empty()) << "manual editing drops the captions";
}

TEST_F(TIndustrialValveApplicationTest, TheReportStartsWithThePictureOrInTheManualModeEndsWithTheChart) {
  TIndustrialValveStation& s = Station();
  TFrameIndustrialValveApplication& page = Page(s);
  struct TCount {
    int Headers = 0, Charts = 0;
    bool FirstHeaderNewPage = false;
  };
  auto count = [](const TBaseReportBandList& Bands) {
    TCount c;
    for (const auto& band : Bands) {
      if (dynamic_cast<const THeaderBand*>(band.get()) != nullptr) {
        if (c.Headers++ == 0)
          c.FirstHeaderNewPage = band->NewPage;
      }
      c.Charts += dynamic_cast<const TChartBand*>(band.get()) != nullptr;
    }
    return c;
  };
  TBaseReportBandList overview;
  page.AddReportItems(overview, std::vector<bool>(s.ReportItems().Count(), true));
  ASSERT_FALSE(overview.empty());
  const auto* picture = dynamic_cast<const TColumnBand*>(overview.front().get());
  ASSERT_NE(picture, nullptr) << "the valve configuration comes first";
  EXPECT_EQ(picture->Header, "Valve configuration");
  EXPECT_FALSE(picture->Bitmap.isNull());
  const TCount o = count(overview);
  EXPECT_EQ(o.Headers, 4) << "a header per line page";
  EXPECT_EQ(o.Charts, 0);
  EXPECT_TRUE(o.FirstHeaderNewPage);

  page.SetManualSelection();
  TBaseReportBandList manual;
  page.AddReportItems(manual, std::vector<bool>(s.ReportItems().Count(), true));
  const TCount m = count(manual);
  EXPECT_EQ(m.Headers, 5) << "the chart page joins";
  EXPECT_EQ(m.Charts, 1);
  EXPECT_FALSE(m.FirstHeaderNewPage);
  EXPECT_EQ(dynamic_cast<const TColumnBand*>(manual.front().get()), nullptr) << "no picture in the manual mode";
}

TEST_F(TIndustrialValveApplicationTest, TheComponentPopUpClosesOnAnyClick) {
  TIndustrialValveStation& s = Station();
  TACSelectionLine& feed = LineOf(s, 0);
  for (bool onGrid : {true, false}) {
    TFormLineItemResults popup;
    popup.FillResultsInGrid(feed, 0, Columns, [](double) { return "p"; }, [](double) { return "k"; });
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(popup.Model->rowCount(), 1 + static_cast<int>(popup.Results().Rows.size()));
    popup.show();
    ASSERT_TRUE(popup.isVisible());
    if (onGrid)
      QTest::mouseClick(popup.SGLine->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    else
      QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(popup.width() - 2, popup.height() - 2));
    EXPECT_FALSE(popup.isVisible()) << (onGrid ? "a click on the grid" : "a click on the window");
  }
}

TEST_F(TIndustrialValveApplicationTest, TheConditionsGrowWithACaptionShownAfterTheyWereLaidOut) {
  TFrameIndustrialValveApplication& page = Page(Station());
  page.show();
  QApplication::processEvents();
  TFrameOperatingConditions& conditions = *page.FOpCondSub;
  QLabel* caption = nullptr;
  for (QLabel* label : conditions.findChildren<QLabel*>())
    if (caption == nullptr && label->isVisible() && label->text().endsWith(QLatin1Char(':')))
      caption = label;
  ASSERT_NE(caption, nullptr);
  const int before = conditions.width();
  caption->setText(caption->text() + QStringLiteral(" and a good deal more than before:"));
  for (int round = 0; round < 3; ++round)
    QApplication::processEvents();
  EXPECT_GT(conditions.width(), before);
  for (QGroupBox* group : conditions.findChildren<QGroupBox*>()) {
    if (!group->isVisible())
      continue;
    EXPECT_GE(group->width(), group->layout()->minimumSize().width()) << group->title().toStdString();
  }
  EXPECT_GE(page.SBOpCond->minimumWidth(), conditions.width()) << "the box beside the picture shows them whole";
}

} // namespace
} // namespace fp::test
