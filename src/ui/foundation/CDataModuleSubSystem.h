#pragma once
// The pictures of the industrial evaporator application: the system type, and the overview of
// the evaporator with its four lines (wet return, defrost drain, liquid feed, hot gas), each a
// valve station or a string of individual valves. Where a line is a valve station its diagram,
// drawn from the station's type code, sits in the line. One module is made at start-up, after
// the images data module whose station diagrams it draws.

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "selections/USubSystemTypes.h"
#include "ui/foundation/UPictureList.h"

class QLabel;

namespace fp {

class TImagesDataModule;

class TDataModuleSubSystem {
public:
  // Images draws the station diagrams; not owned, it must outlive this module.
  explicit TDataModuleSubSystem(const TImagesDataModule& Images);

  // System-type picture Index (an empty label beyond the pictures).
  void GetIndEvapSystemTypeImage(QLabel& AImage, int Index) const;
  // The overview of the application (below) into AImage.
  void GetIndEvapApplicationChoiceImage(QLabel& AImage, TEvapApplType EvapApplType, TLFApplType LFApplType,
                                        TWRApplType WRApplType, THGApplType HGApplType, TDDApplType DDApplType,
                                        const std::string& TypeCodeLiquidFeed, const std::string& TypeCodeWetReturn,
                                        const std::string& TypeCodeHotGas, const std::string& TypeCodeDrain) const;
  // The overview: the four line parts below the evaporator picture, each valve-station part with
  // its station's diagram (without arrows; mirrored where the flow runs toward the evaporator).
  // An overview once composed is kept with what it was composed from (the valve-station
  // catalogue installed then among it) and given again: the stations of one configuration share
  // one picture, and a station's screen made again does not compose it anew.
  QImage IndEvapApplicationChoiceImage(TEvapApplType EvapApplType, TLFApplType LFApplType, TWRApplType WRApplType,
                                       THGApplType HGApplType, TDDApplType DDApplType,
                                       const std::string& TypeCodeLiquidFeed, const std::string& TypeCodeWetReturn,
                                       const std::string& TypeCodeHotGas, const std::string& TypeCodeDrain) const;

  // One picture per value of each type, in value order.
  TPictureList PCIndEvapSystemType;
  TPictureList PCEvapApplType;
  TPictureList PCLFApplType;
  TPictureList PCWRApplType;
  TPictureList PCHGApplType;
  TPictureList PCDDApplType;

private:
  // A line part: the part's picture over the station diagram of TypeCode when IsStation.
  QImage LinePart(const TPictureList& Container, int Type, const std::string& TypeCode, int DiagramX, int DiagramY,
                  bool Mirrored) const;

  const TImagesDataModule& FImages;
  // The overviews composed last, the latest first.
  struct TComposedOverview {
    std::vector<int> Types;
    std::vector<std::string> TypeCodes;
    unsigned CatalogueGeneration = 0;
    QImage Picture;
  };
  mutable std::vector<TComposedOverview> FOverviews;
};

// The process-wide module; raises EFrostplannerError before start-up made one.
TDataModuleSubSystem& DataModuleSubSystem();
// Installs the module (start-up; tests), nullptr removes it.
void SetDataModuleSubSystem(std::unique_ptr<TDataModuleSubSystem> Module);
// Whether start-up (or a test) made the module; screens without it show no picture.
bool DataModuleSubSystemInstalled();

} // namespace fp
