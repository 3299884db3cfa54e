#include "ui/line/ULinePictures.h"

#include <array>

#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UPictureIndexes.h"
#include "ui/foundation/UQtText.h"

namespace fp {

namespace {

// The size of the small icons in the family list.
constexpr int ListIconSize = 16;

} // namespace

QPixmap FamilyListIcon(int Index) {
  // Each icon is the product picture of its kind, drawn small: a straight pipe, a 90-degree and
  // a 45-degree bend, a reducer and an expander.
  struct TKind {
    TACComponentFunction Function;
    const char* Family;
  };
  static constexpr std::array<TKind, 5> kinds{TKind{3101, ""}, TKind{3201, "90"}, TKind{3201, "45"},
                                              TKind{3203, ""}, TKind{3248, ""}};
  if (Index < 0 || Index >= static_cast<int>(kinds.size()) || !ImagesDataModuleExists())
    return {};
  const TKind& kind = kinds[static_cast<std::size_t>(Index)];
  const QImage& picture = ImagesDataModule().ILProductTypes.Picture(
      ProductImageIndex(kind.Function, TCommercialIndustrial::ciCommercial, kind.Family, 0.0));
  if (picture.isNull())
    return {};
  return QPixmap::fromImage(
      picture.scaled(ListIconSize, ListIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPixmap GridIcon(int Index) {
  if (!ImagesDataModuleExists())
    return {};
  return QPixmap::fromImage(ImagesDataModule().ILIcons.Picture(Index));
}

QImage FamilyPicture(int ImageIndex) {
  if (!ImagesDataModuleExists() || ImageIndex < 0)
    return {};
  return ImagesDataModule().BLProductPics.Picture(ImageIndex);
}

QImage CaptionedFamilyPicture(int ImageIndex, const std::string& Caption) {
  // The photographs are drawn on 128 x 128 with the drawing in the upper 116 rows; the caption
  // keeps their lettering.
  return CaptionedPicture(FamilyPicture(ImageIndex), 128, QRect(0, 116, 128, 12), Q(Caption), 8);
}

QImage ProductPicture(TACComponentFunction ComponentFunction, TCommercialIndustrial Design,
                      const std::string& ProductFamily) {
  if (!ImagesDataModuleExists())
    return {};
  return ImagesDataModule().ILProductTypes.Picture(ProductImageIndex(ComponentFunction, Design, ProductFamily, 0.0));
}

QImage StationDiagram(const std::string& TypeCode) {
  if (!ImagesDataModuleExists())
    return {};
  QImage diagram(CodeDiagramWidth, CodeDiagramHeight, QImage::Format_ARGB32_Premultiplied);
  diagram.fill(Qt::transparent);
  if (!ImagesDataModule().GetCodeDiagram(TypeCode, diagram, true))
    return {};
  return diagram;
}

} // namespace fp
