/*
 * Composes the evaporator overview from layered drawings and keeps the latest results. The
 * constructor loads one picture list per type; IndEvapApplicationChoiceImage looks for a kept
 * overview first, and otherwise has LinePart make the four line pictures and draws them under the
 * evaporator. The label methods just show the resulting images. The functions at the end hold the
 * single module, which has to be installed before DataModuleSubSystem is called.
 */
#include "ui/foundation/CDataModuleSubSystem.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

#include "equations/UQVZCatalogue.h"
#include "properties/UExceptions.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UPictureIndexes.h"

namespace fp {

namespace {

QString Drawing(const char* Folder, const char* Name) {
  return QStringLiteral(":/pictures/%1/%2.svg").arg(QLatin1String(Folder), QLatin1String(Name));
}

void AddDrawings(TPictureList& List, const char* Folder, std::initializer_list<const char*> Names) {
  for (const char* name : Names)
    List.AddSvg(Drawing(Folder, name));
}

} // namespace

// The names stand in the order of the enumerators, because the enum's integer value is the picture
// index. A new enumerator needs its drawing at the same position.
TDataModuleSubSystem::TDataModuleSubSystem(const TImagesDataModule& Images) : FImages(Images) {
  AddDrawings(PCIndEvapSystemType, "evaporator", {"systemtype_0"});
  AddDrawings(PCEvapApplType, "evaporator", {"application_nopipe", "application_pipe"});
  AddDrawings(PCLFApplType, "evaporator", {"lf_qvz", "lf_ind", "lf_ind_dd_qvz"});
  AddDrawings(PCWRApplType, "evaporator", {"wr_qvz", "wr_ind"});
  AddDrawings(PCHGApplType, "evaporator", {"hg_qvz", "hg_ind_large", "hg_ind_small", "hg_ind_large_icm"});
  AddDrawings(PCDDApplType, "evaporator", {"dd_qvz", "dd_ind", "dd_ind_lf_qvz"});
}

void TDataModuleSubSystem::GetIndEvapSystemTypeImage(QLabel& AImage, int Index) const {
  AImage.setPixmap(QPixmap::fromImage(PCIndEvapSystemType.Picture(Index)));
}

// Type is both the picture index and the station test. The part takes the size of its picture, so
// whatever of the diagram falls outside that is cut off.
QImage TDataModuleSubSystem::LinePart(const TPictureList& Container, int Type, const std::string& TypeCode,
                                      int DiagramX, int DiagramY, bool Mirrored) const {
  const QImage& picture = Container.Picture(Type);
  QImage part(picture.size(), QImage::Format_ARGB32_Premultiplied);
  part.fill(Qt::transparent);
  QPainter painter(&part);
  // The first value of every line type is the valve station.
  if (Type == 0) {
    // The diagram gets its own transparent image so that it can be mirrored left to right before
    // it is placed.
    QImage diagram(CodeDiagramWidth, CodeDiagramHeight, QImage::Format_ARGB32_Premultiplied);
    diagram.fill(Qt::transparent);
    FImages.GetCodeDiagram(TypeCode, diagram, false);
    painter.drawImage(DiagramX, DiagramY, Mirrored ? diagram.mirrored(true, false) : diagram);
  }
  // The line picture goes on last and so lies over the diagram.
  painter.drawImage(0, 0, picture);
  return part;
}

QImage TDataModuleSubSystem::IndEvapApplicationChoiceImage(
    TEvapApplType EvapApplType, TLFApplType LFApplType, TWRApplType WRApplType, THGApplType HGApplType,
    TDDApplType DDApplType, const std::string& TypeCodeLiquidFeed, const std::string& TypeCodeWetReturn,
    const std::string& TypeCodeHotGas, const std::string& TypeCodeDrain) const {
  // Composing costs a station's screen a tenth of its making, most of it in filling the new
  // pictures' memory; the overviews of a project's few configurations are kept.
  constexpr std::size_t Kept = 8;
  // The key holds everything the picture depends on. A changed catalogue generation makes the
  // older entries fail to match, and they drop off the end as new ones come in.
  TComposedOverview wanted{{static_cast<int>(EvapApplType), static_cast<int>(LFApplType), static_cast<int>(WRApplType),
                            static_cast<int>(HGApplType), static_cast<int>(DDApplType)},
                           {TypeCodeLiquidFeed, TypeCodeWetReturn, TypeCodeHotGas, TypeCodeDrain},
                           QVZCatalogueGeneration(),
                           QImage()};
  const auto same = std::find_if(FOverviews.begin(), FOverviews.end(), [&wanted](const TComposedOverview& Known) {
    return Known.Types == wanted.Types && Known.TypeCodes == wanted.TypeCodes &&
           Known.CatalogueGeneration == wanted.CatalogueGeneration;
  });
  if (same != FOverviews.end()) {
    // Moves the match to the front and keeps the others in order: A, B, C with C found becomes C,
    // A, B. Afterwards the iterator no longer points at the match, so the picture is read from the
    // front.
    std::rotate(FOverviews.begin(), same, same + 1);
    return FOverviews.front().Picture;
  }
  // The two numbers place the diagram inside the part, not in the overview: 235, 4 here lands at
  // 441, 293 once the part is drawn at 206, 289.
  const QImage liquidFeed =
      LinePart(PCLFApplType, static_cast<int>(LFApplType), TypeCodeLiquidFeed, 235, 4, true);
  const QImage wetReturn = LinePart(PCWRApplType, static_cast<int>(WRApplType), TypeCodeWetReturn, 203, 4, false);
  const QImage hotGas = LinePart(PCHGApplType, static_cast<int>(HGApplType), TypeCodeHotGas, 42, 32, true);
  const QImage drain = LinePart(PCDDApplType, static_cast<int>(DDApplType), TypeCodeDrain, 42, 4, false);

  const QImage& evaporator = PCEvapApplType.Picture(static_cast<int>(EvapApplType));
  // The evaporator picture sets the size of the overview, so the parts have to fit within it.
  QImage result(evaporator.size(), QImage::Format_ARGB32_Premultiplied);
  result.fill(Qt::white);
  QPainter painter(&result);
  painter.drawImage(206, 6, wetReturn);
  painter.drawImage(206, 148, drain);
  painter.drawImage(206, 289, liquidFeed);
  painter.drawImage(206, 432, hotGas);
  // Drawn last so that the evaporator lies over the line parts; its transparent areas let them
  // show.
  painter.drawImage(0, 0, evaporator);
  // Painting is finished before the image is copied into the list and returned.
  painter.end();
  wanted.Picture = result;
  FOverviews.insert(FOverviews.begin(), std::move(wanted));
  // A ninth configuration pushes out the one used longest ago.
  if (FOverviews.size() > Kept)
    FOverviews.pop_back();
  return result;
}

void TDataModuleSubSystem::GetIndEvapApplicationChoiceImage(
    QLabel& AImage, TEvapApplType EvapApplType, TLFApplType LFApplType, TWRApplType WRApplType,
    THGApplType HGApplType, TDDApplType DDApplType, const std::string& TypeCodeLiquidFeed,
    const std::string& TypeCodeWetReturn, const std::string& TypeCodeHotGas, const std::string& TypeCodeDrain) const {
  AImage.setPixmap(QPixmap::fromImage(IndEvapApplicationChoiceImage(EvapApplType, LFApplType, WRApplType, HGApplType,
                                                                    DDApplType, TypeCodeLiquidFeed, TypeCodeWetReturn,
                                                                    TypeCodeHotGas, TypeCodeDrain)));
}

namespace {

// A static inside a function is made at its first use, so the slot does not depend on the order in
// which other statics are initialised.
std::unique_ptr<TDataModuleSubSystem>& TheSubSystem() {
  static std::unique_ptr<TDataModuleSubSystem> instance;
  return instance;
}

} // namespace

TDataModuleSubSystem& DataModuleSubSystem() {
  if (!TheSubSystem())
    throw EFrostplannerError("The sub-system pictures module is used before the program made it");
  return *TheSubSystem();
}

// Replacing or removing the module destroys the former one, so references obtained from
// DataModuleSubSystem must not be kept across this call.
void SetDataModuleSubSystem(std::unique_ptr<TDataModuleSubSystem> Module) { TheSubSystem() = std::move(Module); }

bool DataModuleSubSystemInstalled() { return TheSubSystem() != nullptr; }

} // namespace fp
