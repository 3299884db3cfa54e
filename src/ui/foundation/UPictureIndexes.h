#pragma once
// Which picture the screens show for what: the product picture of a component function, the
// highlighted system diagram of a line type, the pictures and captions of a line's two ends, the
// button picture of a component category, and where the drawings of a valve station's house and
// modules go in its diagram. Plain rules without widgets; the images data module draws them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "equations/CQVZHouseAndModule.h"
#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

// The product-type picture of a component: by function code, with an industrial and a
// commercial picture for most functions; straight pipes by their angle, bends by whether the
// family is a 45-degree one. 0 for a function without a picture of its own.
int ProductImageIndex(TACComponentFunction ComponentFunction, TCommercialIndustrial BuildInDesign,
                      std::string_view ProductFamily, double Angle);

// The picture of a system diagram that highlights the line of LineType (1 for the discharge line
// and every line type the diagrams do not show).
int SystemDiagramPictureIndex(TLineType LineType);

// The two ends of a line: the pictures of the line-end container and the English captions (the
// data module translates them).
struct TLineEnds {
  int StartPicture = 0;
  std::string LeftCaption;
  int EndPicture = 0;
  std::string RightCaption;
};
// Nothing for the line types no line-end picture is drawn for (internal lines, the hot-gas
// bypass line).
std::optional<TLineEnds> LineStartEnd(TSystemType SystemType, TLineType LineType);

// The position k of a category's button pictures among the category buttons (industrial at 2k,
// commercial at 2k + 1): the first seventeen selection types in their order, then the high
// pressure valve, the gas bypass and the ejector; 0 for every other type.
int CategoryButtonPosition(TACComponentSelectionType CompSelType);

// The diagram of a valve station: the house drawing and each module drawing with its place on it.
struct TCodeDiagramPart {
  TQVZImageType ImageType = TQVZImageType::qvzNone;
  int X = 0;
  int Y = 0;
};
struct TCodeDiagramLayout {
  TQVZImageType House = TQVZImageType::qvzNone;
  std::vector<TCodeDiagramPart> Modules;
};
// Size of a composed valve-station diagram, in pixels.
inline constexpr int CodeDiagramWidth = 228;
inline constexpr int CodeDiagramHeight = 133;
// Parses ATypeCode and places the drawings of its modules on its house: ports 1-2 in the first
// column, 3-4 in the second, 5-6 in the third; odd ports on the top row, even ports on the
// bottom row. A module code the catalogue does not hold is left out. Nothing for an invalid type
// code and for a house (name and module count) the catalogue does not hold.
std::optional<TCodeDiagramLayout> CodeDiagramLayout(std::string_view ATypeCode, const TQVZDBHouseList& Houses,
                                                    const TQVZDBModuleList& Modules);

} // namespace fp
