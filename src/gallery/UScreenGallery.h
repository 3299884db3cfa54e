#pragma once
// The review copies of the screens: every screen registers a factory under a name, and the
// screen-gallery tool renders a named screen, filled from sample data, into a PNG. Screens of
// later subsystems register theirs beside the foundation's, in explicit calls made by the tool.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fp {

class TUnitController;

// What a gallery screen may use: the program's unit controller.
struct TGalleryContext {
  TUnitController& Units;
};

// A page control of a gallery screen with this dynamic property set true has every page checked
// by the layout check, each as the user reaches it (the lines of a station, one page each).
inline constexpr const char* GalleryCheckEveryPage = "fpGalleryCheckEveryPage";
// A gallery screen with this dynamic property set true is a review sheet: several screens or
// pictures side by side in one picture, which no user meets as one page. The layout check gives
// it the room it asks for and checks its texts and places there; its pieces stand at the
// screen's size in gallery screens of their own.
inline constexpr const char* GalleryReviewSheet = "fpGalleryReviewSheet";
// A grid of a gallery screen with this dynamic property set true is scrolled to its right end in
// the screen's picture (where the columns the picture is for stand); the layout check sees it as
// it opens, at its first column.
inline constexpr const char* GalleryPictureShowsRightEnd = "fpGalleryPictureShowsRightEnd";

using TGalleryScreenFactory = std::function<std::unique_ptr<QWidget>(TGalleryContext& Context)>;

// Registers (or replaces) the screen called Name.
void RegisterGalleryScreen(const std::string& Name, TGalleryScreenFactory Factory);
// The registered names, sorted.
std::vector<std::string> GalleryScreenNames();
// The screen called Name, or nullptr when none is registered under it.
std::unique_ptr<QWidget> CreateGalleryScreen(const std::string& Name, TGalleryContext& Context);

// The screens of the controls: "controls" shows every control of the foundation in the states
// worth looking at.
void RegisterFoundationGalleryScreens();
// The program's own buttons ("buttons"), the mean-temperature dialog, the pages of the hot-gas
// defrost help ("hot-gas-defrost-<page>"), the news frames ("news") and the manage-columns
// dialog ("manage-columns").
void RegisterSmallScreensGallery();
// The picture modules and the chart export: "pictures", "evaporator-overview", "chart-export".
// They read the sample catalogue and picture database of the program folder.
void RegisterPictureGalleryScreens();
// The valve-station module symbols and the relief-case sketches: "qvz-drawings".
void RegisterQVZDrawingsGallery();
// The report screen ("report-screen", "report-bom") and the result displays ("system-diagram",
// "system-details").
void RegisterReportScreenGalleryScreens();

} // namespace fp
