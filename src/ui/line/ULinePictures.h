#pragma once
// The pictures the line frames show, all from the program's images data module (none while it
// is not made): the small icons of pipe and fitting families, the warning and error icons of the
// result grids, the product pictures of families and product kinds, and the diagrams of valve
// stations.

#include <QImage>
#include <QPixmap>

#include <string>

#include "model/UCommonTypes.h"
#include "model/UComponentFunction.h"

namespace fp {

// The small icon of a pipe or fitting family (FamilyIconIndex: 0 pipe, 1 90-degree bend, 2
// other bend, 3 reducer, 4 expander): its product picture at 16 x 16; a null pixmap for another
// index.
QPixmap FamilyListIcon(int Index);

// Icon Index of the result grids' icon list (1 warning, 2 error); a null pixmap when there is
// none.
QPixmap GridIcon(int Index);

// The photograph of a family in the picture database (its FFamilyImageIdx); null when none.
QImage FamilyPicture(int ImageIndex);

// The photograph with the family's name, as the screen shows it (in the user's language), written
// in the blank strip under the drawing and shortened with an ellipsis where it is too long; null
// when there is no photograph.
QImage CaptionedFamilyPicture(int ImageIndex, const std::string& Caption);

// The product-kind picture of a function and family (its industrial or commercial drawing), as
// dragged onto a line; null when there is none.
QImage ProductPicture(TACComponentFunction ComponentFunction, TCommercialIndustrial Design,
                      const std::string& ProductFamily);

// The 228 x 133 diagram of the valve station of a type code, with start and end arrows; null
// for a type code that cannot be drawn.
QImage StationDiagram(const std::string& TypeCode);

} // namespace fp
