#pragma once
// The layout check's offences known and not mended yet, shared by the screen gallery's check and
// the user simulator, which checks every screen it walks through: one list, so that a mend takes
// its line out in one place.

namespace fp::layout_known {

// The offences known and not mended yet: each a screen and the rule it breaks (a piece of the
// rule's message), with why it stands. The check reports them as known and passes on them; any
// other offence, on any screen and against any rule, fails the check as before. A mend takes its
// line out of this table.
struct TKnownOffence {
  const char* Screen;
  const char* Rule;
  const char* Why;
};

constexpr const char* ScrollsSideways = ": scrolls sideways:";
constexpr const char* ScrollsNeedlessly = "though the screen has room for them";
constexpr const char* OpensScrolled = ": opens scrolled ";
constexpr const char* TooFewRows = " rows; it needs room for ";

constexpr TKnownOffence KnownOffences[] = {
    {"cold-room-no-unit", ScrollsSideways,
     "the selections side by side need up to about 1460 px; not yet laid out anew"},
    {"cold-room-summary", ScrollsSideways,
     "the unit list side by side needs up to about 1890 px; not yet laid out anew"},
    {"cold-room-wizard-1", ScrollsSideways, "in German the steps need up to about 1300 px; not yet laid out anew"},
    {"cold-room-wizard-2", ScrollsSideways, "in German the steps need up to about 1300 px; not yet laid out anew"},
    {"cold-room-wizard-3", ScrollsSideways, "in German the steps need up to about 1300 px; not yet laid out anew"},
    {"cold-room-wizard-4", ScrollsSideways, "in German the steps need up to about 1300 px; not yet laid out anew"},
    {"cold-room-wizard-1", ScrollsNeedlessly, "13 px, seen only with the German steps that scroll sideways"},
    {"cold-room-wizard-3", ScrollsNeedlessly, "13 px, seen only with the German steps that scroll sideways"},
    {"cold-room-wizard-4", ScrollsNeedlessly, "13 px, seen only with the German steps that scroll sideways"},
    {"compressor-candidate-grid", OpensScrolled,
     "the gallery scrolls this grid to its right end itself, to show the match column in its picture"},
    {"component-page", ScrollsSideways, "in German the page needs about 25 px more than its tab"},
    {"compressor-screens", ScrollsSideways, "a review copy of several compressor screens side by side"},
    {"compressor-screens-de", ScrollsSideways, "a review copy of several compressor screens side by side"},
    {"condensing-unit-page", ScrollsNeedlessly, "scrolls 60 px though the window could grow; cause not yet found"},
    {"evaporator-overview", ScrollsSideways, "the overview needs 1324 px; not yet laid out anew"},
    {"evaporator-station-chart", ScrollsSideways, "the chart needs up to about 1520 px; not yet laid out anew"},
    {"pictures", ScrollsSideways, "a review copy of the program's pictures side by side"},
    {"pictures", ScrollsNeedlessly, "a review copy of the program's pictures side by side"},
    {"preferences-calculation-limits", ScrollsSideways,
     "the pages need 14 px more than the dialog gives them; cause not yet found"},
    {"preferences-default-values", ScrollsSideways,
     "the pages need 14 px more than the dialog gives them; cause not yet found"},
    {"preferences-line-components", ScrollsSideways,
     "the pages need 14 px more than the dialog gives them; cause not yet found"},
    {"preferences-selection-criteria", ScrollsSideways,
     "the pages need 14 px more than the dialog gives them; cause not yet found"},
    {"qvz-search", TooFewRows,
     "the search keeps a least height of 440 px for filters and table; a least height on the table alone did not reach it"},
    {"qvz-page", ScrollsSideways, "the conditions panel needs 40 to 85 px more than its 962; not yet laid out anew"},
    {"qvz-page-details", ScrollsSideways,
     "the conditions panel needs 40 to 85 px more than its 962; not yet laid out anew"},
    // Met by the user simulator in the program's window, where the gallery's samples show less.
    {"compressor-page", ": scrolls sideways: its content needs 1278 px of width, it shows 1276",
     "with the sample project's compressors the page needs 2 px more than its tab; cause not yet found"},
    {"report-screen", " px, has 233",
     "the item tree cuts its longer item names (\"Condensing unit - System performance details\") at the item "
     "panel's least width of 301 px"},
    {"line-screen", ": overlaps QLabel by ",
     "the performance chart's captions over the chart overlap once a pressure regulator stands in the line"},
};

// Where a gallery screen's offences stand in the program's own window: a piece of the offence's
// place ("<window>/<named widgets>/<widget>") that only that screen's widgets carry. The simulator
// counts an offence on the program's window as the known one of a screen when its place contains
// the screen's piece and its message the known rule.
struct TKnownOffencePlace {
  const char* Screen;
  const char* Place;
};

// Screens whose places are no more than the gallery's own holders ("ScrollBox/ScrollBox": the
// component page, the evaporator overview and chart) and the candidate grid the gallery scrolls
// itself have none: met in the program's window, their offences fail.
constexpr TKnownOffencePlace KnownOffencePlaces[] = {
    {"cold-room-no-unit", "TFrameCommercialColdRoom/PanelBack/PanelClient/SBSelections"},
    {"cold-room-summary", "TFrameCommercialColdRoom/PanelBack/PanelClient/SBSelections"},
    {"cold-room-wizard-1", "CommercialColdRoomDlg/SBClient"},
    {"cold-room-wizard-2", "CommercialColdRoomDlg/SBClient"},
    {"cold-room-wizard-3", "CommercialColdRoomDlg/SBClient"},
    {"cold-room-wizard-4", "CommercialColdRoomDlg/SBClient"},
    {"condensing-unit-page", "TFrameNewCCComponent/ScrollBox"},
    {"preferences-calculation-limits", "PreferencesDlg/PCMain/ScrollBox"},
    {"preferences-default-values", "PreferencesDlg/PCMain/ScrollBox"},
    {"preferences-line-components", "PreferencesDlg/PCMain/ScrollBox"},
    {"preferences-selection-criteria", "PreferencesDlg/PCMain/ScrollBox"},
    {"qvz-search", "TFrameNewQVZ/TFrameSearchQVZ/QTableView"},
    {"qvz-page", "TFrameNewQVZ/QScrollArea"},
    {"qvz-page-details", "TFrameNewQVZ/QScrollArea"},
    {"compressor-page", "selectionframe::TFrameSheet/SheetScrollBox"},
    {"report-screen", "TFrameReport/QTreeWidget"},
    {"line-screen", "TFrameNewLine/SplitterLeft/PCAdditional/TFramePerformanceGraph/QLabel"},
};

} // namespace fp::layout_known
