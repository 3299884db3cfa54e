// The valve-station drawings against the coordinates the catalogue gives them. A station's
// diagram is composed at run time: each position's module drawing goes onto the house drawing at
// (column + DX, seat row - YCoord). For every predefined station of the sample catalogue, each
// module drawing must lie inside the house drawing, reach its seat on the house, and stand on
// the column's centre line; otherwise the composed diagram shows floating or cut-off modules.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "catalogue/CPerformanceDB.h"
#include "catalogue/CPerformanceDBSQLiteLoader.h"
#include "common/TestSupport.h"
#include "equations/CQVZHouseAndModule.h"
#include "equations/CTypeCode.h"
#include "model/UModelSettings.h"

namespace fp {
namespace {

// The drawing of each kind, numbered as the kinds are (the picture index of the drawing lists).
struct TDrawing {
  TQVZImageType Kind;
  const char* File;
};
constexpr TDrawing Drawings[] = {
    {TQVZImageType::qvzNone, "qvz_00_None"},       {TQVZImageType::qvzHouse4, "qvz_01_House4"},
    {TQVZImageType::qvzHouse6, "qvz_02_House6"},   {TQVZImageType::qvzA, "qvz_03_A"},
    {TQVZImageType::qvzBTop, "qvz_04_BTop"},       {TQVZImageType::qvzBBottom, "qvz_05_BBottom"},
    {TQVZImageType::qvzC, "qvz_06_C"},             {TQVZImageType::qvzE1, "qvz_07_E1"},
    {TQVZImageType::qvzE2, "qvz_08_E2"},           {TQVZImageType::qvzF, "qvz_09_F"},
    {TQVZImageType::qvzM, "qvz_10_M"},             {TQVZImageType::qvzN, "qvz_11_N"},
    {TQVZImageType::qvzO, "qvz_12_O"},             {TQVZImageType::qvzRTop, "qvz_13_RTop"},
    {TQVZImageType::qvzRBottom, "qvz_14_RBottom"}, {TQVZImageType::qvzSTop, "qvz_15_STop"},
    {TQVZImageType::qvzSBottom, "qvz_16_SBottom"}, {TQVZImageType::qvzWTop, "qvz_17_WTop"},
    {TQVZImageType::qvzWBottom, "qvz_18_WBottom"}, {TQVZImageType::qvzP, "qvz_19_P"},
    {TQVZImageType::qvzD1, "qvz_20_D1"},           {TQVZImageType::qvzD2, "qvz_21_D2"}};

QImage Render(const std::string& Name) {
  const auto file = test::SourceFolder() / "data" / "pictures" / "stations" / (Name + ".svg");
  QSvgRenderer svg(QString::fromStdString(file.string()));
  EXPECT_TRUE(svg.isValid()) << file;
  QImage image(svg.defaultSize(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

bool Opaque(const QImage& Image, int X, int Y) {
  return Image.rect().contains(X, Y) && qAlpha(Image.pixel(X, Y)) > 128;
}

class ValveStationDrawings : public ::testing::Test {
protected:
  void SetUp() override {
    ResetModelSettings();
    ResetPerformanceDB();
    const std::filesystem::path file = test::BuiltFile("PerformanceDB.db3");
    InstallPerformanceDBProviders();
    ASSERT_TRUE(TPerformanceDBSQLiteLoader().LoadPerformanceDB(file.string()));
    GetPerformanceDB().ConnectQVZ();
    for (std::size_t i = 0; i < std::size(Drawings); ++i) {
      ASSERT_EQ(static_cast<std::size_t>(Drawings[i].Kind), i) << "the drawings are numbered as the kinds";
      FDrawings[Drawings[i].Kind] = Render(Drawings[i].File);
    }
  }
  void TearDown() override {
    ResetPerformanceDB();
    ResetModelSettings();
  }

  std::map<TQVZImageType, QImage> FDrawings;
};

TEST_F(ValveStationDrawings, EveryModuleOfEveryPredefinedStationSitsOnItsSeat) {
  const TPerformanceDB& db = GetPerformanceDB();
  const TQVZDBPredefinedList& stations = db.QVZPredefined();
  ASSERT_GE(stations.Count(), 30);
  int placed = 0;
  for (int s = 0; s < stations.Count(); ++s) {
    const TTypeCode& code = stations[s]->TypeCode();
    SCOPED_TRACE(code.TypeCode());
    const int h = db.QVZHouses().IndexOfHouse(code.HouseName(), code.NumModules());
    ASSERT_GE(h, 0);
    const TQVZDBHouse& house = *db.QVZHouses()[h];
    const TQVZHouseImage& at = house.HouseImage();
    const QImage& base = FDrawings.at(at.ImageType());
    EXPECT_EQ(base.size(), QSize(228, 133)) << "the composed diagram's size";
    for (int port = 1; port <= house.NumPorts(); ++port) {
      const int m = db.QVZModules().IndexOfModuleCode(code.GetModuleCode(port));
      if (m < 0)
        continue;
      SCOPED_TRACE("position " + std::to_string(port));
      const bool upper = port % 2 == 1;
      const TQVZModuleImage& image = upper ? db.QVZModules()[m]->ImageTop() : db.QVZModules()[m]->ImageBottom();
      const QImage& drawing = FDrawings.at(image.ImageType());
      const int column = port <= 2 ? at.X1() : port <= 4 ? at.X2() : at.X3();
      const int seat = upper ? at.YCoordTop() : at.YCoordBottom();
      const QRect placedAt(column + image.DX(), seat - image.YCoord(), drawing.width(), drawing.height());
      EXPECT_TRUE(base.rect().contains(placedAt)) << "cut off: drawn at (" << placedAt.x() << ", " << placedAt.y()
                                                  << ") size " << drawing.width() << " x " << drawing.height();
      // The seat row of the drawing is its flange, opaque across the middle, and lies on the
      // house's body; the flange's middle is the column's centre line.
      EXPECT_TRUE(Opaque(base, column + 24, seat)) << "the house has no seat there";
      int first = -1, last = -1;
      for (int x = 0; x < drawing.width(); ++x)
        if (Opaque(drawing, x, image.YCoord())) {
          first = first < 0 ? x : first;
          last = x;
        }
      ASSERT_GE(first, 0) << "nothing on the drawing's seat row " << image.YCoord();
      EXPECT_NEAR(placedAt.x() + (first + last) / 2.0, column + 24, 2.0) << "off the column's centre line";
      ++placed;
    }
  }
  EXPECT_GT(placed, 100);
}

// The plain house (no arrows) is the same house: the evaporator overview draws it, mirrored
// where the line runs the other way, and joins its pipe on row 67 at the diagram's edges.
TEST_F(ValveStationDrawings, PlainHousesCarryThePipeToBothEdges) {
  for (const char* house : {"qvz_01_House4", "qvz_02_House6"}) {
    SCOPED_TRACE(house);
    const QImage withArrows = FDrawings.at(house == std::string("qvz_01_House4") ? TQVZImageType::qvzHouse4
                                                                                   : TQVZImageType::qvzHouse6);
    const QImage plain = Render(std::string(house) + "_plain");
    EXPECT_EQ(plain.size(), withArrows.size());
    for (int x : {0, plain.width() - 1})
      EXPECT_TRUE(Opaque(plain, x, 67)) << "no pipe at the edge x " << x;
    EXPECT_FALSE(Opaque(plain, 6, 62)) << "no arrow head on the plain house";
    EXPECT_TRUE(Opaque(withArrows, 6, 62)) << "the start arrow";
  }
}

} // namespace
} // namespace fp
