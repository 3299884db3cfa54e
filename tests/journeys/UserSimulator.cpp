// A user who tries whatever the window offers at each moment: menus, the pages of "New", lines of
// the system diagrams, families dropped on a line, candidates clicked, values typed (ordinary
// ones, limits, out-of-range and malformed ones), tabs, unit and preference sets, the report and
// the bill of materials, saving, opening and closing. Every choice comes from a seed, so that a
// walk that went wrong walks again step by step. After every step what must hold on every path is
// checked: the program is idle again, at most one message came (none for an ordinary typed
// value), the save question would come exactly when a save would write something other than the
// file, every window fits the 1280 x 800 screen and passes the layout check (its known offences
// aside), a switch of units or preferences and back changes nothing the project holds or the
// screen shows, the figures shown in American units are those shown in International units, and
// a project saved, the program ended, started again and the project reopened shows the same
// texts on every tab.

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QUrl>

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MFrostplanner.h"
#include "app/UDesktopLauncher.h"
#include "app/UMainWindowRules.h"
#include "journeys/JourneySupport.h"
#include "journeys/LineScreen.h"
#include "journeys/ShownFigures.h"
#include "journeys/UserSimulator.h"
#include "screen_gallery/KnownLayoutOffences.h"
#include "selections/CFrostplannerProject.h"
#include "ui/foundation/UNumericInputLogic.h"
#include "ui/foundation/CDetailedButtons.h"
#include "ui/foundation/CNumericalInput.h"
#include "ui/foundation/DMMainDataModule.h"
#include "ui/foundation/ULayoutCheck.h"
#include "ui/foundation/UDiagramHitTest.h"
#include "ui/foundation/UMAPIUtils.h"
#include "ui/station/FSearchQVZ.h"
#include "units/CUnitController.h"

namespace fp::journey {

TSimulatorSettings& SimulatorSettings() {
  static TSimulatorSettings settings;
  return settings;
}

namespace simulator {
namespace {

std::optional<std::uint64_t> Figure(const std::string& Text, const std::string& What) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (error != std::errc() || end != Text.data() + Text.size()) {
    std::cerr << What << " is no whole number: \"" << Text << "\"\n";
    std::exit(2);
  }
  return value;
}

} // namespace
} // namespace simulator

bool SimulatorWalksAlone() {
  if (SimulatorSettings().Seed)
    return true;
  const std::string filter = ::testing::GTEST_FLAG(filter);
  return filter.starts_with("UserSimulator.") && filter.find_first_of(":-") == std::string::npos;
}

void TakeSimulatorArguments(int& Argc, char** Argv) {
  TSimulatorSettings& settings = SimulatorSettings();
  if (const char* seed = std::getenv("FP_SIM_SEED"); seed != nullptr && *seed != '\0')
    settings.Seed = simulator::Figure(seed, "FP_SIM_SEED");
  if (const char* steps = std::getenv("FP_SIM_STEPS"); steps != nullptr && *steps != '\0')
    settings.Steps = static_cast<int>(*simulator::Figure(steps, "FP_SIM_STEPS"));
  int kept = 1;
  for (int i = 1; i < Argc; ++i) {
    const std::string argument = Argv[i];
    if (argument.starts_with("--fp-seed="))
      settings.Seed = simulator::Figure(argument.substr(10), "--fp-seed");
    else if (argument.starts_with("--fp-steps="))
      settings.Steps = static_cast<int>(*simulator::Figure(argument.substr(11), "--fp-steps"));
    else
      Argv[kept++] = Argv[i];
  }
  Argc = kept;
  Argv[Argc] = nullptr;
}

namespace simulator {
namespace {

// The walks CI takes: a seed and its steps. A seed that once broke what must hold stays here.
struct TFixedWalk {
  std::uint64_t Seed;
  int Steps;
};
const std::vector<TFixedWalk> FixedWalks = {
    // After the report made a cold room's screen given back, a save would have written its line
    // names in another language without the save question (step 60; the same at steps 114, 69
    // and 146 of the others).
    {4012421818, 62},
    // Also: a preference set switched and back filled a condensing unit's performance chart again
    // over the plot area it had, which kept the finer step of the new fill: every figure of its
    // left axis read "..." (step 111).
    {912187073, 116},
    {474241617, 71},
    {4275562268, 148},
    // The message that no product family could be found, with its long list, was a box of
    // 504 x 1014 pixels on a screen of 800 (step 26).
    {346655155, 30},
    // A cold room's controller table kept the temperatures of the unit set before when its page
    // was marked for a recalculation and for new units at once: "23.0 to 104.0 °F" in SI units
    // until a save, exit, start and reopen showed it in K (step 52).
    {1569457374, 54},
    // Edit preferences... > OK with nothing changed recalculated a new line of a flooded system
    // with the superheat of a dry one (step 3).
    {203, 20},
    // The same in American units: the fields gave back their conditions moved by a rounding
    // error (step 10).
    {307, 19},
    // Units switched to American on a compressor page: its charts fitted their axes to a plot
    // area their own fit kept moving, at full speed for ever (step 31). From step 50 on it shows
    // Edit preferences... > OK moving a line's connection size and its details page, not mended
    // yet.
    {207, 49},
    {302, 60},
    {309, 60},
    // A preference set applied again turned "New" to its first product page (step 12) and a
    // line's product types to none, its family list empty (step 24).
    {4072181017, 12},
    {3101983398, 24},
    // A temperature field showed "263.2" K before a switch of units and "263" after (step 24).
    {136911740, 24},
    // A text refused as no number said so again with every later action: three messages for
    // one family dropped on the line (step 47, before the walks saved, restarted and reopened).
    // Now it walks through an evaporator station (steps 17-19); Edit preferences... > OK then
    // changed its fittings' sizes and valve openings (step 20). From step 23 on it shows a
    // preference switch and back moving a valve opening of the station, not mended yet.
    // A station saved the openings of its calculation before the last as its own (step 23).
    {2999690375, 24},
    // A preference switch and back moved the size chosen for an empty line to the calculated
    // one (step 109, before the walks saved, restarted and reopened); a line saved and reopened
    // came back with another connection type (step 23); a new valve page of a pump system held
    // the dry superheat until a preference round trip recalculated it (step 61); a saturation
    // temperature moved in its last digits through its pressure at every recalculation (step 92).
    {961329213, 97},
    // The walk typed 289 K as an "ordinary" change of 263 K (a tenth of the kelvin figure) and took
    // the program's refusal of an evaporating temperature above the receiver's for a message after
    // an ordinary value (step 52).
    {34314826, 55},
    // A field still holding "1e", refused as no number, was read as showing "1e": a switch of
    // units and back seemed to change it to the value it had kept (step 82).
    {3380224012, 85},
    // The same with "1..2" and a save, restart and reopen (step 8).
    {4271977148, 14},
    // A figure rounded twice, to its significant digits and then to its unit's decimals: "318" K
    // where 111.7 degF is 317.4 K (step 30), "0.186" bar against 2.71 psi (step 3).
    {141423343, 32},
    {1597694695, 5},
    // Choosing "Hot gas defrost, gravity" on an expansion valve's page gave its message twice
    // (step 40).
    {2882539521, 42},
    // Performance tables laid on each unit's own round numbers were compared cell by cell (step
    // 10); a refused "--5" left in its field was compared with the kept value's new text (step 38).
    {2098334998, 12},
    {4202592924, 40},
    // A condensing unit chosen by its code number came back as the ranked list's first (step 68).
    {3748354146, 70},
    // The compressor page: the dew-point box kept the width of its first choices and cut
    // "Dew point temperature:" (step 1); twelve economizer tabs in one bar (step 6).
    {3559815421, 3},
    {3696842726, 8},
    // A line grid scrolled to show the position dropped at its end (step 16), or by the walk to
    // reach the cell it clicked (step 27), was taken for one that opens scrolled; a code-number
    // table showed two of its three rows (step 36).
    {412969258, 18},
    {2356086374, 29},
    {1855379989, 38},
    // A sight glass's page kept the plant of the refrigerant before the one chosen first (step 3).
    {4075498385, 5},
    // Reopened pages read with the label that follows the pointer (step 4), with the product type
    // last browsed (step 6), and across a language kept from a cancelled restart (step 33).
    {1010389128, 6},
    {1288087641, 8},
    {3597077331, 35},
    // 1E+30 bar cut to its field's width showed "1.00000...", read as 1, and in psi "1.45000000000E+31",
    // zeros claiming digits the rounded figure did not have (step 29).
    {722748237, 31},
    // The page was checked for its layout before Qt had handed out the room a grown child asks
    // for, level by level (line page after a grid click, step 5; a defrost box, step 62; the tool
    // button, step 44); the chart export dialog shown again was not answered (step 62); the valve
    // stations' tabs, each with "Check usage with R448A", behind scroll arrows (step 44).
    {3180477605, 70},
    {1343787259, 66},
    {3258849360, 45},
    {3090529822, 90},
    // A preference set and back: a station's openings (step 6, 23, 67); a QVZ family dropped
    // (step 69); the QVZ details' module column cut "SM-MANREG-HC" (step 22).
    {2950739392, 8},
    {2338613720, 25},
    {4037569396, 69},
    {945021012, 71},
    {3053950307, 24},
    // Two messages for one value failing two defrost checks (step 78); the messages of tabs
    // shown to be read counted against the reopening (step 62).
    {2572294224, 80},
    {1187132282, 64},
    // Reopened: a cold room's view over its summary (step 7, 11); an expansion valve of a hot gas
    // defrost system without products turned plain circulation (step 8); the performance details
    // tab chosen again before the page was read (step 22).
    {2220715102, 9},
    {3134238845, 13},
    {1458526271, 10},
    {1850181286, 24},
    // The compressor page: the code-number table at three of its rows (step 16), the conditions
    // too wide on the Envelope tab (step 75), with a German blend caption (step 76), with
    // "Pressure (a):" (step 8); the performance table at five of its ten rows (step 30); the
    // spare-parts panel narrower than its caption (step 11).
    {4015854867, 18},
    {2617808762, 77},
    {57042825, 78},
    {1973872461, 10},
    {314870632, 32},
    {91582321, 13},
    // A preference set and back: fittings placed with a family took their size criterion only at
    // the next rating (step 11, 33); the code-number tab put in view by a hidden performance tab
    // chose a code number (step 6) and stayed in view (step 18, 30).
    {401066833, 13},
    {1219879936, 35},
    {1736131681, 8},
    {1523356686, 20},
    {3765771395, 32},
    // A receiver field switched to its pressure gave back its temperature worked out again from
    // the pressure (276.15 -> 276.1499... K, step 122); "1e-30" typed over 0 was kept as the
    // held figure yet written into the conditions (step 124).
    {1985023796, 123},
    {3847591086, 125},
    // A cold room out of view kept its summary in the units before a unit and a preference switch
    // (step 47, 14); a single component's connection type not offered by another preference set
    // came back as that set's first (step 14).
    {4174119237, 49},
    {1505395686, 30},
    // A line's details kept the height of the performance page a preference set hid: the
    // code-number page in view had 80 px of 281 (step 13, 63).
    {3063644267, 15},
    {1857668131, 65},
    // A step field being edited, its whole "100000000" shown for editing, was named by the layout
    // check (step 110), and again while a dialog had the focus (step 111).
    {3171926014, 113},
    // A tenth more of a condensing temperature near CO2's critical point was taken as an ordinary
    // value, which the field rightly refused (step 29, 67).
    {2946652031, 30},
    {4209590739, 68},
    // A preference set and back told a note for each of the two choices (step 65).
    {1712636434, 66},
    // A program started again with an untitled project of the same name, at the address of the one
    // before, was taken for that one: the author typed before (now the default) counted as a change
    // no question asked for (step 16).
    {3761558450, 17},
    // A condensing unit chosen by its code number, the search then taken back to the filters: the
    // box kept the code number, which the reopened page did not show (step 41); a performance shown
    // as a table was read against the graph the reopened page shows first (step 41, 74).
    {2980882438, 42},
    {568995528, 75},
    {2538188098, 23},
    // A fitting's target after a preference set and back, a reopening or the station wizard: the
    // rating sized it to the inlet of the fitting before it, placement to the pipe it sits on
    // (step 75, 22, 75, 79, 44).
    {278297521, 76},
    {1445755491, 23},
    {1127062897, 76},
    {2122091922, 80},
    {2230056056, 45},
    // A blend's condensing point chosen and not kept before a refused value (step 132); a water
    // valve's figures kept only through a search (step 28); an expansion valve's new system kept the
    // diagram's hint of the old one (step 109).
    {3449992484, 133},
    {2027299468, 29},
    {4106653581, 110},
    // The New page's tab bar kept the sizes of the set before, its new tab at 0 px (step 45, 69); a
    // component's grid of nine rows showed five on a low page (step 134). Then: a language change
    // cancelled at the save question left the settings unsaved at the end, so the preference set
    // chosen after it was not the one the program started with again (step 70); a switch of units
    // put a component's performance details back on their first tab (step 135).
    {2937726140, 46},
    {1117561902, 71},
    {2730348194, 136},
    // A refused value put back a few digits off (step 84); a compressor's condensing point chosen
    // taken only at the next reading (step 140); a search over several refrigerants left the last
    // one on the selection (step 63).
    {4242438524, 85},
    {1545273679, 141},
    {3353918910, 64},
    // A preference set that does not offer a component's family threw its product away when the
    // page was shown again (step 32, 12, 113); a condensing unit without a balanced point showed
    // its fans' figures as its totals after the performance tables (step 25).
    {1554985627, 33},
    {2089322410, 13},
    {2963418351, 114},
    {522699239, 26},
    // A refrigerant changed left the line's positions at the old pipe size, which the next rating
    // (a tab shown after a preference set out of view) gave them (step 26); the chosen page of a
    // folded performance panel was not chosen again before the reopened page was read (step 107).
    {955449499, 27},
    {1617788441, 108},
    // A component page without a product kept its criteria nowhere (step 19); a blend's condensing
    // pressure reopened by the dew point where the bubble point was chosen (step 73).
    {4169835420, 20},
    {449025908, 74},
    // "All by size", a preference set and back: tabs out of view recalculated only when shown after
    // the save, so File > Exit asked to save a project saved just now (step 111).
    {1579125357, 112},
    // A valve's default pressure drop, put into a field shown in bar, was taken for bar and
    // corrected to the field's maximum (steps 130, 55, 72: reopened without it).
    {973999689, 131},
    {205452475, 56},
    {2831847901, 73},
    // A valve-station page without a line built a station into the project at a preference
    // switch (steps 137, 28); reopened, its composed type code loaded as a station in no line
    // (step 108); its connection boxes kept the width they had empty (step 22).
    {1669621471, 138},
    {4051414640, 30},
    {1059988818, 110},
    {2810397761, 30},
    // The evaporator station told each missing family per line, twice (step 133); a cold room
    // sized its lines by the criterion a line page last chose (step 55).
    {2561095061, 134},
    {3551223304, 56},
    // A condensing unit's spare parts were never saved (step 79); its quantity tabs renamed out of
    // view kept the room of their old names (step 119); a reopened compressor page named its
    // refrigerants without their long names (step 98).
    {1479926352, 80},
    {2589593586, 120},
    {1468568035, 99},
    // A drier at a flashing inlet rated with the viscosity an earlier rating left (step 114); the
    // station tab chosen on a line lost at a preference switch (step 127); positions behind a
    // failed one kept an earlier calculation's figures (step 107).
    {338837853, 115},
    {2851770076, 128},
    {2753786161, 108},
    // A new valve-station page left at its quick list saved the type code it composed and
    // reopened as a chosen station (step 74); a component page without a product kept the
    // connection an earlier preference set proposed (step 116); a grid scrolled by a click to reach
    // its cell was taken for one that opened scrolled (step 39).
    {1390501699, 75},
    {1739138264, 117},
    {2900405097, 40},
    // A preference set without the performance details put another tab in view on a component
    // page, which stayed once the set came back (step 29).
    {4215937244, 30},
    // A condensing unit's Ecodesign sheet kept the units of its last rating after a unit switch,
    // alone and in a cold room (steps 76, 112); a target field left negative showed a figure it
    // did not stand for, the default once reopened (steps 53, 11, 117).
    {1294062029, 77},
    {3840247840, 113},
    {3283196599, 54},
    {4129144061, 12},
    {2188395728, 118},
    // A page left without a line kept the line's type in the project (step 135); a kept
    // connection type no longer offered reopened with the sizes of another (step 29).
    {2840222097, 136},
    {3067931259, 30},
    // A blend's middle point chosen moved the condensing pressure a few pascals without a
    // calculation: the discharge temperature the conditions held was the one before, until a
    // preference set and back calculated the line again (step 24).
    {479651538, 25},
    // A cold room's line panel kept its height when a line typed into its summary grew (step 30);
    // the Ecodesign sheet's columns one pixel short in kelvin (step 147).
    {3172094629, 31},
    // The Ecodesign walk again: a save in the report view made a line's report items anew while
    // the report's list still held the old ones, and "Select All" wrote into them.
    {482849494, 148},
    // A line behind a valve station whose module failed rated from figures an earlier
    // calculation left (step 141); namesake code-number tabs chosen again at the wrong place
    // (step 135).
    {1282385766, 142},
    {106276660, 136},
    // Preference sets and back: a component page's criterion (step 130), a fitting's size after
    // another candidate (step 74), a station line sized by the line page's criterion (step 102),
    // a valve-station page's superheat of another system (step 83).
    {564187406, 131},
    {1725855570, 75},
    {2863695531, 103},
    {1186448681, 84},
    // A value refused for how it stands to another figure (step 103); a compressor search without
    // candidates told in a box after a typed value (step 133).
    {3687569087, 104},
    {2372944027, 134},
    // A component page kept a product of a family not made for the refrigerant chosen after it
    // (step 87); a new hot-gas defrost line held the float-drain flag of the station made before
    // it (step 56).
    {517488016, 88},
    {3842367081, 57},
    // A refused condensing entry stayed in its field and reached the selection at the next change
    // (step 71); a page's hot-gas group stayed after another system (step 96); station lists
    // refilled by browsing the product type again after the tabs were chosen (step 143);
    // namesake code-number tabs again (step 57).
    {3453082086, 72},
    {2155863925, 97},
    {3126911594, 144},
    {3211455408, 58},
    // Values refused for how they stand to another figure, told why (steps 8, 134).
    {3229954154, 9},
    {1306685392, 135},
    // A component behind a failing one kept the errors a curve point gave it, shown after a
    // preference set and back only (step 62); a line with a drop too small for the units in force
    // drew curves until reopened (step 45); a line's chosen code number lost at reopening (step 14).
    {2162380857, 63},
    {431360547, 46},
    {2969516254, 15},
    // A cold room's code numbers brought up by a click on its line grid were read, once the
    // project was reopened, against the summary the walk had not brought them up over (step 6).
    {2669997821, 7},
    // A Te typed above a fixed return gas temperature was kept with the superheat before (step 112);
    // a line grid's cell open for editing closed by a switch of units (step 91).
    {3243499000, 113},
    {294553301, 92},
    // A component page kept a dry system's superheat after a gravity defrost system was chosen,
    // until a preference set and back calculated it again (step 77).
    {3426746718, 78},
    // A condensing pressure typed in pascals reopened as the pressure of the temperature worked
    // out from it (step 147).
    {2216515568, 148},
    // The curve readout in one row made a line page's main panel so wide that the family list
    // beside it was squeezed below its names, in German (steps 56, 140, 107, 106, 147) and in
    // American units (steps 54, 25).
    {3797724579, 57},
    {3505981489, 141},
    {2722033120, 108},
    {1458039956, 107},
    {3109573538, 148},
    {352211624, 55},
    {3794879743, 26},
    // The same on fresh walks of main: English (steps 108, 136) and German, where the list also
    // opened scrolled sideways (steps 132, 83, 53).
    {1920134638, 109},
    {2658785513, 137},
    {2725346541, 133},
    {389967804, 84},
    {1457994261, 54},
    // Reopened: the conditions' groups wrapped into rows by filling each up, so a narrower page
    // (with its scroll bar) was lower than a wider one (without): a saturation field switched to
    // its pressure relaid the line page round after round (step 99).
    {4133191187, 100},
    // A valve station customised from the quick list was rated while the page still stood at the
    // list: its curve stayed undrawn and the readout at zero, until a preference set and back
    // rated it again (step 137).
    {1781171669, 138},
    // A performance table's heads read the half kelvins of a 4.5 K step as whole ones (238.5 K as
    // 238): a column named a temperature its figures were not calculated at (step 96).
    {2066963909, 97},
    // An evaporator station built with the wizard while the line pages sized "All by default"
    // placed the reducer in front of its drain station by that rule, not by the station's: a
    // preference set switched and back sized it anew (step 120).
    {1367419647, 121},
    // A blend's condensing point kept at its bubble point, switched to a pressure: the field
    // showed the dew pressure of the temperature, which the next rating (a preference set and
    // back) took as the condensing pressure, in German (step 141).
    {22574167, 142},
    // The code-number column of a line's code-number tab was sized without the mark of the chosen
    // code number: a double-click moved the mark beside a long code number, which no longer fitted
    // (step 95, German).
    {3908119521, 96},
    // A stop valve's page without a product, sized by the size criterion on a transcritical
    // discharge line: the size chosen (DN65) showed again after a preference set and back, but the
    // line went back to the size the search of connections proposed (DN15) and saved it (step 134).
    {3154049014, 135},
    // A blend's condensing point on an electronic expansion valve's line, switched to a
    // pressure: reopened, the field showed "1460000" where it had shown "1459000" (step 56).
    {3427840553, 57},
    // An out-of-range value typed on a heat exchanger page in German (step 146): the selection's
    // caption with the exchanger's pressure-drop warning stood in one line and widened the page
    // until the sheet scrolled sideways.
    {2167383696, 147},
    // The same caption on a heat exchanger page reopened from the recent projects (step 36).
    {3171805117, 37},
    // The same caption after an out-of-range value typed on a heat exchanger page (step 87).
    {99899845, 88},
    // A transcritical LT temperature typed on a gas bypass valve's page, then turned to a
    // pressure: the field showed the pressure it worked out from the typed temperature, a few
    // pascals beside the one the conditions kept, and the next reading of the page (a preference
    // set and back) took it, in German (step 85).
    {3493351623, 86},
    // The station lists kept their Kv and pressure-drop texts in the units the page opened in: a
    // change of units left them in the old units until the next rating (step 91, German).
    {1995829680, 92},
    // The station search kept room for its rows but not for the sideways scroll bar its wide
    // columns bring: a housing of five stations showed four (step 17).
    {752459635, 18},
    // The performance curve of a liquid feed line with a hand regulating valve and a check valve
    // floating partly open was made by rating the line itself at fifty loads and settling it again,
    // which moved the check valve's saved opening a few digits (step 126).
    {2206223387, 127},
    // A pressure-drop target of 0 typed on a transcritical high pressure valve's page without a
    // product was kept as a target: once the velocity criterion was chosen and the project saved
    // and reopened, the field showed its default instead of "0.00" psi (step 131).
    {754592787, 132},
    // The heat exchanger page's caption with its warning again, after a limit typed (step 72).
    {785260312, 73},
    // A valve station's search shown on a reopened project in German (step 147): its filters side
    // by side, with a long application code, were wider than the page and it scrolled sideways.
    {1326222741, 148},
    // A heat exchanger page whose refrigerant list was filled before other preferences were chosen
    // took R404A, for which the preferences of then offered no exchangers: saved, exited and
    // reopened, it showed R134a and rated the saved exchanger on it; the family it rated, dropped
    // from its list by the change of refrigerant, was listed again once reopened (step 58).
    {1919993466, 59},
    // A sight glass's page without a product on a discharge line, whose preference set proposes
    // the size criterion: a capacity typed left the size proposed for the capacity before (DN15),
    // and a preference set and back proposed it anew for the capacity typed (DN50), German (step 139).
    {380249352, 140},
    // Ammonia chosen on a valve station's page still waiting for its line left the plant rated
    // with the refrigerant of before: a preference set and back rated it again and moved the
    // discharge temperature the project held from 54 to 131 degC (step 47).
    {2035854383, 48},
    // The same on a valve station's page in German: R404A chosen before its line, then a
    // preference set and back moved the discharge temperature the project held (step 40).
    // Also: a freezer compressor's performance chart in American units, refilled for a typed
    // evaporating temperature step of 200, drew its twelve capacity figures 18 px apart on a plot
    // of 202 px, where the chart gives each figure too small a share and cut all of them to "..."
    // (step 5).
    {3598220343, 41},
    // A float valve's page taken into a hot-gas defrost system (step 85) kept its diagram locked
    // to the drain line; saved and reopened it showed the free diagram with its click hint
    // (step 90).
    {3575794774, 91},
    // A new line of a transcritical system took the receiver pressure the engineer had given on
    // the newest selection, but its page asked for the receiver temperature: a preference set and
    // back read that temperature and dropped the pressure from the saved line (step 79).
    {1451365345, 80},
    // A spare part picked on a condensing unit the search did not choose first: saved, exited and
    // reopened, the page showed the search's first unit on its way to the saved one, which took the
    // kept code number and parts as its own and dropped them; the chosen parts came back empty
    // (step 41, German, American units).
    {1363441391, 42},
    // A valve station's quick list kept the connection standard of the preference set it was made
    // under: switched to a set without steel butt welds it still listed the steel stations, which
    // reopened under that set as the stainless ones (step 50).
    {235593492, 51},
    // A code number clicked on a line page whose code-number tab came into view only because the
    // preference set hid the tab open before: the page showed no choice, but the tab reopened
    // after a restart showed that code number chosen (step 117).
    {599459508, 118},
    // A condensing unit's performance table with a step of 200 degF typed, switched to SI units
    // and back: its columns lay at two multiples of 111.11 K and three of 200 degF, its rows at
    // multiples of 5 K from "280"; the comparison took it for one grid in both sets (step 108).
    {2239220049, 109},
    // The piping page's family list cut the longest names (German "Edelstahlerweiterung
    // Edelstahlreduzierstücke EN"): its column kept 300 px and its entries' width left out their
    // icon (step 130). Later: "1e30" typed as the evaporating dew point moved to the top of its
    // range without the screen's check against the condensing temperature, and a preference set
    // and back put the moved value into the project (steps 73-74).
    {178673531, 131},
    // An evaporator valve station made after "All by size" was chosen on a line page: its line
    // pages, told they belong to the station only after they opened, gave every position the
    // bore of the line's connector, and a preference set and back gave the fittings behind the
    // feed line's DN32 station the bore of the connector in front of them (step 82).
    {2737905053, 83},
    // The station search in German narrowed to the "QVZ 200" housing: its table kept room for its
    // headings at their hint, 4 px less than it gives them, and cut the third station (step 62).
    {4120205110, 63},
    // A bend dropped on a line after "All by size" kept the default criterion; saved, the program
    // restarted ("Fittings by size" again) and a preference set and back rated the line by that
    // rule and gave the bend the size criterion: the saved project changed (step 94).
    {1156342021, 95},
    // A pipe's cell of a cold room's liquid line confirmed in the summary: the room took the
    // discharge temperature the line worked out, and a preference set and back gave it the one
    // of the unit page still waiting for the room's conditions (step 213).
    {90739695, 214},
    // A code number chosen for an internal heat exchanger was saved, but the reopened page rated
    // the exchanger anew and showed none chosen; the caption above the results named the choice
    // only at the next rating (step 77, German).
    {3285843878, 78},
    // A choked segment inside the psi axis but beyond the Pa one shifted the series compared by
    // place (step 152).
    {2338736520, 153},
    // The return gas temperature box unticked on a compressor page stayed ticked in the project
    // until a preference set and back refreshed the page and wrote it (step 38).
    {677534786, 39},
    // A reopened cold room was built anew and dropped the code numbers chosen for its expansion
    // valve; the save question came though nothing was changed (step 49).
    {4050625696, 50},
    // The bill of materials asked for in German under "Industrial applications" recalculated an
    // ejector's and a gas bypass valve's tabs out of view, and each said at once that it had no
    // products: two messages for one action (step 16).
    {2399089146, 17},
    // A valve station left at its search, no station chosen, reopened at its quick list as every
    // page without a station opens: the walk read it against the search (step 46).
    {3463364430, 47},
    // A cell of a cold room's line in edit, and a preference set and back: the grid drawn anew
    // closed the cell's editor, and what was typed into it went with it (step 8).
    {1842350783, 9},
    // A preference set and back started the valve-station search narrowed to a housing again
    // from every station, which the walk took for another station shown (step 90).
    {1048441261, 91},
    // The German compressor page of several refrigerants with a blend among them scrolled
    // sideways: "Flüssigkeitstemperatur (ohne Temperaturgleit):" in one line made the conditions as
    // wide as the page, and a chart as high as its axis title made the page scroll up and down, its
    // scroll bar taking 14 px of that width (step 104, 76, 121).
    {2768436942, 105},
    {2421077823, 77},
    {2097787686, 122},
    // The sample's freezer compressor, running with its economizer, in American units: seven
    // quantities' tabs with "Heating capacity [kBTU/h]" chosen in bold needed 957 px beside the
    // page's scroll bar, which left them 951; the last tabs stood behind the scroll arrows (step 37).
    {207886174, 38},
    // A line's cooling capacity typed as 1e-30, and a thermostatic valve dropped on it: the
    // performance chart took 1e-30 for a range, which ended at 0 .. 0; the axis kept Qt's 0 .. 1
    // with labels of 31 decimals, "0.0000000000000000..." cut (step 106).
    {2460705671, 107},
    // "1e30" typed into a water valve's inlet temperature and maximum pressure drop was taken (the
    // page's fields took -1e200 to 1e200); saved, exited and reopened, the project refused it as
    // no temperature can be, and the field showed 0 K, -459.7 degF (step 58).
    {1734607699, 59},
    // A pipe's candidates opened on a line with a constant-drop element behind it re-rated the
    // pipe and calculated the line only up to it: the element behind kept its states of the
    // calculation before, and the chart drawn anew for SI units put the operating point 0.4 Pa
    // off the one drawn in psi (point 41 of the series "0%", step 154).
    {4280478134, 155},
    // "200" typed as a compressor's evaporating dew point lay above the field's range: the range
    // said and the value moved inside it, the screen refused the moved value for the condensing
    // temperature; the walk counted the two as two answers to one action (step 124).
    {3665163897, 125},
};
void PrintTo(const TFixedWalk& Walk, std::ostream* Out) { *Out << "seed " << Walk.Seed << ", " << Walk.Steps << " steps"; }

// The screen the program is laid out for.
const QRect TargetScreen(0, 0, 1280, 800);

// Steps of a walk given by its seed alone.
constexpr int DefaultSteps = 150;

// The valve-station search: another preference set starts it again (ExpectStationSearchStartedAgain).
bool IsStationSearch(const QWidget& Widget) { return qobject_cast<const TFrameSearchQVZ*>(&Widget) != nullptr; }

std::vector<TFixedWalk> WalksToTake() {
  if (SimulatorSettings().Seed)
    return {{*SimulatorSettings().Seed, DefaultSteps}};
  return FixedWalks;
}

// ---------------------------------------------------------------------------------------------
// Ordinary values

// What a user types as an ordinary value into a field that shows Held: a tenth more (Up) or less,
// rounded as shown; empty when Held is no number. An absolute temperature in kelvin moves as the
// same temperature in degrees Celsius would, by at least a kelvin: a tenth of 303 K is 30 K,
// which takes a condensing temperature below an evaporating one, and is no ordinary change.
QString OrdinaryValue(const QString& Held, bool Up, bool Kelvin) {
  bool number = false;
  const double figure = Held.toDouble(&number);
  if (!number)
    return {};
  const int decimals = Held.contains(QLatin1Char('.')) ? static_cast<int>(Held.size() - Held.indexOf(QLatin1Char('.')) - 1) : 0;
  const double factor = Up ? 1.1 : 0.9;
  if (!Kelvin)
    return QString::number(figure * factor, 'f', decimals);
  constexpr double zeroCelsius = 273.15;
  const double celsius = figure - zeroCelsius;
  const double step = std::max(std::abs(celsius * (factor - 1.0)), 1.0);
  const bool warmer = (celsius >= 0) == Up;
  return QString::number(figure + (warmer ? step : -step), 'f', decimals);
}

// An ordinary value lies inside the field's limits: a tenth more of a condensing temperature just
// under the critical point of CO2 is above it, and the field rightly refuses it. The other way is
// taken then, and when neither lies inside, nothing typed there is ordinary (empty).
QString OrdinaryValueWithin(const QString& Held, bool Up, bool Kelvin, double Min, double Max) {
  for (const bool up : {Up, !Up}) {
    const QString value = OrdinaryValue(Held, up, Kelvin);
    if (value.isEmpty())
      return {};
    const double figure = value.toDouble();
    if (value != Held && figure >= Min && figure <= Max)
      return value;
  }
  return {};
}

TEST(UserSimulatorOrdinaryValue, IsATenthOffTheFigureAndForKelvinATenthOfItsCelsiusFigure) {
  struct TCase {
    const char* Held;
    bool Up;
    bool Kelvin;
    const char* Typed;
  };
  const TCase cases[] = {
      {"10", true, false, "11"},           {"10", false, false, "9"},     {"2.50", true, false, "2.75"},
      {"-20.0", true, false, "-22.0"},     {"-20.0", false, false, "-18.0"},
      // 30 degC: 3 K warmer or colder, not the 30 K a tenth of the kelvin figure would be.
      {"303", true, true, "306"},          {"303", false, true, "300"},
      // -10 degC: a tenth more is colder, as in Celsius.
      {"263.2", true, true, "262.2"},      {"263.2", false, true, "264.2"},
      // Just below the freezing point a tenth is next to nothing: a kelvin, colder for "more".
      {"273", true, true, "272"},          {"273", false, true, "274"},
      {"abc", true, true, ""},             {"", false, false, ""}};
  for (const TCase& test : cases)
    EXPECT_EQ(OrdinaryValue(QString::fromLatin1(test.Held), test.Up, test.Kelvin).toStdString(), test.Typed)
        << test.Held << (test.Up ? " up" : " down") << (test.Kelvin ? " in kelvin" : "");
}

TEST(UserSimulatorOrdinaryValue, LiesInsideTheFieldsLimitsOrIsNone) {
  struct TCase {
    const char* Held;
    bool Up;
    double Min;
    double Max;
    const char* Typed;
  };
  const TCase cases[] = {
      {"86.0", false, -69.83, 87.8, "77.4"},  // inside: as drawn
      {"86.0", true, -69.83, 87.8, "77.4"},   // 94.6 degF is above CO2's critical point: the other way
      {"10", true, 9.5, 10.5, ""},            // neither 11 nor 9 lies inside
      {"10", true, 0, 100, "11"},             {"abc", true, 0, 100, ""}};
  for (const TCase& test : cases)
    EXPECT_EQ(OrdinaryValueWithin(QString::fromLatin1(test.Held), test.Up, false, test.Min, test.Max).toStdString(),
              test.Typed)
        << test.Held << (test.Up ? " up" : " down") << " in " << test.Min << ".." << test.Max;
}

// ---------------------------------------------------------------------------------------------
// Messages of one action

// What a step saw of messages, by where they came from.
struct TStepMessages {
  int Seen = 0;
  // The save question is checked on its own.
  int SaveQuestions = 0;
  // Tabs the step showed one by one to read them: showing a tab is an action of its own (its
  // screen, made the first time, may tell that no product fits), checked where it was shown.
  int OfTabsShown = 0;
  // A step that goes to another set and back is two actions: what the first told was checked
  // when it ended.
  int OfEarlierActions = 0;
  // A field that says its range moves a number typed outside it one step inside and gives the
  // screen that value at once: the screen's own word on the moved value (an evaporating
  // temperature moved up to the condensing one) answers the program's move, not the user's.
  bool ValueMovedInside = false;
};

// The messages that count against the step's one action; more than one is a fault.
int MessagesOfTheAction(const TStepMessages& Messages) {
  const int seen = Messages.Seen - Messages.SaveQuestions - Messages.OfTabsShown - Messages.OfEarlierActions;
  return Messages.ValueMovedInside && seen == 2 ? 1 : seen;
}

// What a typed-into field shows.
QString TextOfField(QWidget& Field) {
  if (const auto* edit = qobject_cast<QLineEdit*>(&Field))
    return edit->text();
  if (const auto* spin = qobject_cast<QAbstractSpinBox*>(&Field))
    return spin->text();
  return {};
}

// Whether a message after an ordinary value typed into a field that held Held and shows Shown once
// the action ended is a fault. An ordinary value lies inside the field's limits, yet the program
// may still refuse it for how it stands to another figure (a hot-gas supply typed below the
// condensing temperature): the field then gives back what it held, and one message says why. A
// message after a value the field took is a fault: typing an ordinary value is told nothing.
bool AMessageForTheOrdinaryValueIsAFault(int Messages, const QString& Held, const QString& Shown) {
  if (Messages == 0)
    return false;
  bool heldNumber = false, shownNumber = false;
  const double held = Held.trimmed().toDouble(&heldNumber);
  const double shown = Shown.trimmed().toDouble(&shownNumber);
  const bool givenBack = Shown.trimmed() == Held.trimmed() || (heldNumber && shownNumber && held == shown);
  return !givenBack;
}

TEST(UserSimulatorMessages, AnOrdinaryValueIsToldNothingUnlessTheFieldRefusesIt) {
  struct TCase {
    const char* Name;
    int Messages;
    const char* Held;
    const char* Shown;
    bool Fault;
  };
  const TCase cases[] = {
      {"taken, then a message of the action", 1, "303", "300", true},
      {"taken, then two messages", 2, "10", "11", true},
      {"taken quietly", 0, "303", "300", false},
      {"refused: the field gives back what it held, and says why", 1, "121.1", "121.1", false},
      {"refused, the held figure shown with another rounding", 1, "121.1", "121.10", false},
      {"refused quietly", 0, "121.1", "121.1", false},
      {"the field emptied after a message", 1, "5.0", "", true},
  };
  for (const TCase& test : cases)
    EXPECT_EQ(AMessageForTheOrdinaryValueIsAFault(test.Messages, QString::fromLatin1(test.Held),
                                                  QString::fromLatin1(test.Shown)),
              test.Fault)
        << test.Name;
}

// A user scrolls a grid sideways to reach the cell he clicks, as ClickCell does; the grid then
// stands where its user took it. Only a grid the click moved is his doing: one that stood away
// from its first columns before is still one that opened scrolled.
void ClickCellTakingTheGridThere(QAbstractItemView& Grid, int Row, int Column) {
  const int before = Grid.horizontalScrollBar()->value();
  const auto mark = [&Grid, before] {
    if (Grid.horizontalScrollBar()->value() != before)
      Grid.setProperty(LayoutCheckScrolledByItsUser, true);
  };
  try {
    ClickCell(Grid, Row, Column);
  } catch (const EJourney&) {
    mark();
    throw;
  }
  mark();
}

TEST(UserSimulatorClicks, AGridScrolledToReachTheClickedCellIsNotTakenForOneThatOpensScrolled) {
  struct TCase {
    const char* Name;
    bool OpensScrolled;
    int Column;
    bool Taken;
    bool Caught;
  };
  const TCase cases[] = {
      {"opened at its first column, last column clicked", false, 11, true, false},
      {"opened at its first column, first column clicked", false, 0, false, false},
      {"opened scrolled, a cell in view clicked", true, 11, false, true},
  };
  for (const TCase& test : cases) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QStandardItemModel model(4, 12);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 12; ++column)
        model.setItem(row, column, new QStandardItem(QString::number(row * 100 + column)));
    grid->setModel(&model);
    layout->addWidget(grid);
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    if (test.OpensScrolled)
      grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    ClickCellTakingTheGridThere(*grid, 1, test.Column);
    EXPECT_EQ(grid->property(LayoutCheckScrolledByItsUser).toBool(), test.Taken) << test.Name;
    const QString offences = LayoutOffenceText(CheckLayout(window, QRect(0, 0, 1280, 800)));
    EXPECT_EQ(offences.contains(QStringLiteral("Grid: opens scrolled")), test.Caught)
        << test.Name << ": " << offences.toStdString();
  }
}

TEST(UserSimulatorMessages, TabsShownToBeReadCountOnTheirOwnAndTheActionsOwnStillCount) {
  struct TCase {
    TStepMessages Messages;
    int OfTheAction;
    const char* Why;
  };
  const TCase cases[] = {
      {{.Seen = 2, .OfTabsShown = 2}, 0, "a tab told its note when read before the save and after the reopening"},
      {{.Seen = 3, .OfTabsShown = 2}, 1, "and the reopening told one of its own"},
      {{.Seen = 2}, 2, "a reopening that tells two messages by itself is still caught"},
      {{.Seen = 4, .OfTabsShown = 1}, 3, "as is one that tells three beside a tab's note"},
      {{.Seen = 2, .SaveQuestions = 1}, 1, "the save question apart"},
      {{.Seen = 2, .OfEarlierActions = 1}, 1, "a set chosen told its note, the set chosen back its own"},
      {{.Seen = 3, .OfEarlierActions = 1}, 2, "two messages for the way back are still caught"},
      {{.Seen = 2, .ValueMovedInside = true}, 1, "the range said, the screen's word on the value moved inside it"},
      {{.Seen = 3, .ValueMovedInside = true}, 3, "a third message beside them is still caught"},
      {{.Seen = 2}, 2, "two messages for a value the field took as typed are still caught"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MessagesOfTheAction(c.Messages), c.OfTheAction) << c.Why;
}

// ---------------------------------------------------------------------------------------------
// Chance

// Every decision of a walk comes from here, in the order the walk makes them.
class TChance {
public:
  explicit TChance(std::uint64_t Seed) : FEngine(Seed) {}
  // 0 .. Count - 1.
  int Below(int Count) { return Count <= 1 ? 0 : static_cast<int>(FEngine() % static_cast<std::uint64_t>(Count)); }
  bool OneIn(int Count) { return Below(Count) == 0; }
  // True in Percent of the cases.
  bool Percent(int Percent) { return Below(100) < Percent; }
  template <class T>
  const T& Of(const std::vector<T>& Items) {
    return Items[static_cast<std::size_t>(Below(static_cast<int>(Items.size())))];
  }

private:
  std::mt19937_64 FEngine;
};

// ---------------------------------------------------------------------------------------------
// What the screen offers

QString WithoutMark(QString Text) {
  Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  Text.remove(QLatin1Char('&'));
  Text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return Text;
}

// A widget the user can reach: shown, enabled, with some size, on the window Root belongs to.
bool Reachable(const QWidget& Widget) {
  return Widget.isVisible() && Widget.isEnabled() && Widget.width() > 2 && Widget.height() > 2;
}

template <class T>
std::vector<T*> ReachableUnder(QWidget& Root, const std::function<bool(T&)>& Wanted = {}) {
  std::vector<T*> found;
  for (T* widget : Root.findChildren<T*>())
    if (Reachable(*widget) && widget->window() == Root.window() && (!Wanted || Wanted(*widget)))
      found.push_back(widget);
  return found;
}

std::string Name(const QWidget& Widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&Widget); button != nullptr && !CaptionOf(*button).isEmpty())
    return "\"" + CaptionOf(*button).toStdString() + "\"";
  if (!Widget.objectName().isEmpty())
    return Widget.objectName().toStdString();
  return Widget.metaObject()->className();
}

// The caption a user reads for a field: the label that stands left of it on its line, if any.
std::string FieldName(QWidget& Field) {
  const std::string own = Name(Field);
  QWidget* parent = Field.parentWidget();
  if (parent == nullptr)
    return own;
  const QPoint at = Field.mapTo(Field.window(), QPoint(0, Field.height() / 2));
  QLabel* nearest = nullptr;
  int distance = 1 << 30;
  for (QLabel* label : Field.window()->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().trimmed().isEmpty())
      continue;
    const QRect rect(label->mapTo(Field.window(), QPoint(0, 0)), label->size());
    if (at.y() < rect.top() || at.y() > rect.bottom() || rect.right() > at.x())
      continue;
    if (at.x() - rect.right() < distance) {
      distance = at.x() - rect.right();
      nearest = label;
    }
  }
  if (nearest == nullptr || distance > 300)
    return own;
  return own + " (beside \"" + WithoutMark(nearest->text()).simplified().toStdString() + "\")";
}

std::string Text(const QString& Value) { return Value.toStdString(); }

// Process time in seconds: what the process spent on every core together.
double ProcessSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// Where two saves part: the place and a few bytes of each, printable.
std::string Differ(const std::string& Now, const std::string& Held, const std::string& What) {
  if (Now == Held)
    return "as " + What;
  std::size_t at = 0;
  while (at < Now.size() && at < Held.size() && Now[at] == Held[at])
    ++at;
  const auto show = [at](const std::string& Bytes) {
    std::string shown;
    for (std::size_t i = at > 40 ? at - 40 : 0; i < std::min(Bytes.size(), at + 60); ++i)
      shown += Bytes[i] >= 32 && Bytes[i] < 127 ? Bytes[i] : '.';
    return shown;
  };
  return "a save writes " + std::to_string(Now.size()) + " bytes, " + What + " holds " + std::to_string(Held.size()) +
         "; from byte " + std::to_string(at) + " the save writes \"" + show(Now) + "\", the file \"" + show(Held) + "\"";
}

// The desktop beside the program: pages, files and mails it is asked to open are noted, never
// opened.
class TDesktop final : public QObject {
  Q_OBJECT
public:
  TDesktop() {
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  ~TDesktop() override {
    for (const char* scheme : {"file", "http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  std::vector<std::string> Opened;

public slots:
  void Open(const QUrl& Url) { Opened.push_back(Url.toString().toStdString()); }
};

// Calls Handler for every popup menu that opens (a drop-down button's, a context menu), once it
// runs its own loop, as the user sees it then.
class TPopupWatch final : public QObject {
public:
  explicit TPopupWatch(std::function<void(QMenu&)> Handler) : FHandler(std::move(Handler)) { qApp->installEventFilter(this); }
  ~TPopupWatch() override { qApp->removeEventFilter(this); }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Show)
      if (auto* menu = qobject_cast<QMenu*>(Watched)) {
        QPointer<QMenu> shown(menu);
        QMetaObject::invokeMethod(
            this, [this, shown] {
              if (!shown.isNull() && shown->isVisible())
                FHandler(*shown);
            },
            Qt::QueuedConnection);
      }
    return QObject::eventFilter(Watched, Event);
  }

private:
  std::function<void(QMenu&)> FHandler;
};

// Counts the events the application hands to its objects.
class TEventCount final : public QObject {
public:
  TEventCount() { qApp->installEventFilter(this); }
  ~TEventCount() override { qApp->removeEventFilter(this); }
  int Count = 0;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    ++Count;
    return QObject::eventFilter(Watched, Event);
  }
};

// ---------------------------------------------------------------------------------------------
// Idleness

// What the process did while its event loop ran for a while with nothing asked of it.
struct TLook {
  // The share of one core the process used.
  double Busy = 0;
  // The events the loop handed to the program's objects.
  int Events = 0;
  // The share of the look the loop's thread stood ready while the machine gave its cores to other
  // programs.
  double Waited = 0;
};

// How long the calling thread has stood ready for a core so far, in seconds; zero where the system
// does not tell.
double SecondsWaitedForACore() {
  std::ifstream stat("/proc/thread-self/schedstat");
  double running = 0;
  double waiting = 0;
  if (!(stat >> running >> waiting))
    return 0;
  return waiting * 1e-9;
}

// The event loop left to itself for Milliseconds, watched. The window is measured, not the speed of
// anything.
TLook LookAtTheLoop(int Milliseconds, const TEventCount& Events) {
  QElapsedTimer wall;
  wall.start();
  const double process = ProcessSeconds();
  const double waited = SecondsWaitedForACore();
  const int events = Events.Count;
  QEventLoop loop;
  QTimer::singleShot(Milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  const double elapsed = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
  if (elapsed <= 0)
    return {};
  return {.Busy = (ProcessSeconds() - process) / elapsed,
          .Events = Events.Count - events,
          .Waited = (SecondsWaitedForACore() - waited) / elapsed};
}

struct TIdleVerdict {
  bool Idle = true;
  // Over the half-second looks, when it came to them: the least share of a core and the fewest
  // events of a look.
  double LeastBusy = 0;
  int FewestEvents = 0;
};

// Whether the program is idle, from looks at its event loop (Look(ms) lets it run that long). An
// idle window spends next to nothing and handles a few events now and then (its caret, a
// repaint); a timer or layout that starts itself again has the loop handle event after event,
// thousands a half second, and keeps a core busy. On a loaded machine an idle window's caret and
// repaints came to a few per cent of a core now and then with a dozen events a half second, so a
// half-second look counts as busy only with both: at least a twentieth of a core and 200 events.
// A loop that handles 200 events a half second handles 8 in a fiftieth of a second, so a glance
// that long tells the idle window at once: fewer events, its thread mostly at rest (the glance's
// own waking came to up to a fifth of a core on a loaded machine) and given its core when it
// asked (a glance in which the machine kept it waiting says nothing). Anything else goes to the
// longer looks: a tenth of a second tells work that ended (a repaint, a deferred calculation), and
// three half seconds a loop that runs for good, busy in every one of them.
TIdleVerdict JudgeIdle(const std::function<TLook(int)>& Look) {
  constexpr double most = 0.05;
  constexpr int halfSecond = 500;
  constexpr int manyEvents = 200;
  constexpr int glance = 20;
  constexpr double restingGlance = 0.25;
  if (const TLook first = Look(glance);
      first.Busy < restingGlance && first.Events < manyEvents * glance / halfSecond && first.Waited < 0.25)
    return {};
  if (Look(100).Busy < most)
    return {};
  TIdleVerdict verdict{.Idle = false, .LeastBusy = 1.0, .FewestEvents = 1 << 30};
  for (int look = 0; look < 3 && !verdict.Idle; ++look) {
    const TLook half = Look(halfSecond);
    verdict.LeastBusy = std::min(verdict.LeastBusy, half.Busy);
    verdict.FewestEvents = std::min(verdict.FewestEvents, half.Events);
    verdict.Idle = verdict.LeastBusy < most || verdict.FewestEvents < manyEvents;
  }
  return verdict;
}

// The judgement on looks made up: each length of look gives what the case says.
struct TIdleCase {
  const char* Program;
  TLook Glance;
  TLook Tenth;
  TLook Half;
  bool Idle;
};

TEST(UserSimulatorIdleCheck, JudgesFromTheLooksAtTheLoop) {
  const TLook quiet{.Busy = 0.01, .Events = 2};
  const TLook spinning{.Busy = 0.9, .Events = 3000};
  const std::vector<TIdleCase> cases = {
      {"idle", quiet, spinning, spinning, true},
      {"finishing a repaint in the glance", {.Busy = 0.3, .Events = 40}, quiet, spinning, true},
      {"with a caret on a loaded machine", {.Busy = 0.08, .Events = 3}, {.Busy = 0.08, .Events = 6},
       {.Busy = 0.08, .Events = 12}, true},
      {"in a loop of layouts", spinning, spinning, spinning, false},
      {"in a loop of few events and a busy core", {.Busy = 0.5, .Events = 3}, {.Busy = 0.5, .Events = 15},
       {.Busy = 0.5, .Events = 400}, false},
      {"in a loop of many cheap events", {.Busy = 0.02, .Events = 200}, {.Busy = 0.2, .Events = 1000},
       {.Busy = 0.2, .Events = 5000}, false},
      {"in a loop while the machine kept it waiting through the glance", {.Busy = 0.01, .Events = 1, .Waited = 0.9},
       spinning, spinning, false},
  };
  for (const TIdleCase& c : cases) {
    const TIdleVerdict verdict = JudgeIdle([&c](int Milliseconds) {
      return Milliseconds < 100 ? c.Glance : Milliseconds < 500 ? c.Tenth : c.Half;
    });
    EXPECT_EQ(verdict.Idle, c.Idle) << "a program " << c.Program;
  }
}

// A caption that fits its text to the room its layout gives it, and so asks for other room, as a
// chart that fits its axes to a plot area its own fit moves.
class TRefittingCaption final : public QLabel {
public:
  TRefittingCaption() : QLabel(QStringLiteral("88.8")) {}

protected:
  void resizeEvent(QResizeEvent* Event) override {
    QLabel::resizeEvent(Event);
    setText(text().size() == 4 ? QStringLiteral("888.88") : QStringLiteral("88.8"));
  }
};

// A window left alone on the real event loop: idle with its caret blinking, in a loop when a
// timer starts itself again or a caption refits itself for ever.
TEST(UserSimulatorIdleCheck, TellsAWindowAtRestFromOneThatRunsForGood) {
  struct TWindowCase {
    const char* What;
    std::function<void(QWidget&, QTimer&)> Make;
    bool Idle;
  };
  const std::vector<TWindowCase> cases = {
      {"a field with its caret blinking",
       [](QWidget& Window, QTimer&) {
         auto* field = new QLineEdit(&Window);
         field->setFocus();
       },
       true},
      {"a timer that starts itself again",
       [](QWidget& Window, QTimer& Timer) {
         Timer.setSingleShot(true);
         Timer.setInterval(0);
         QObject::connect(&Timer, &QTimer::timeout, &Window, [&Timer] { Timer.start(); });
         Timer.start();
       },
       false},
      {"a caption that refits itself to the room its fit changes",
       [](QWidget& Window, QTimer&) {
         // Under a panel of its own, so that the window's least size stays.
         auto* panel = new QWidget(&Window);
         panel->setGeometry(0, 0, 300, 50);
         auto* row = new QHBoxLayout(panel);
         row->addWidget(new TRefittingCaption());
         row->addStretch();
       },
       false},
  };
  for (const TWindowCase& c : cases) {
    QWidget window;
    QTimer timer;
    c.Make(window, timer);
    window.setGeometry(100, 100, 400, 100);
    window.show();
    window.activateWindow();
    Settle();
    TEventCount events;
    const TIdleVerdict verdict = JudgeIdle([&events](int Milliseconds) { return LookAtTheLoop(Milliseconds, events); });
    EXPECT_EQ(verdict.Idle, c.Idle) << c.What << ": " << static_cast<int>(verdict.LeastBusy * 100) << " % of a core, "
                                    << verdict.FewestEvents << " events a half second";
    timer.stop();
  }
}

// ---------------------------------------------------------------------------------------------
// The walk

enum class TStepKind {
  skLooking,  // changes nothing the project holds
  skEditing,  // may change the project
  skTyping,   // a value typed into a field
};

class UserSimulator : public TJourney, public ::testing::WithParamInterface<TFixedWalk> {
protected:
  UserSimulator() : FChance(GetParam().Seed), FLaterChance(GetParam().Seed ^ 0x9e3779b97f4a7c15ULL) {}

  void Walk(int Steps);

private:
  // ---- the steps ----
  using TStep = bool (UserSimulator::*)();
  bool MenuCommand();
  bool NewPageButton();
  bool DiagramLine();
  bool AppendFamilyToLine();
  bool ClickLineCell();
  bool TypeValue();
  bool ChooseInList();
  bool ClickButton();
  bool ChooseSomeTab();
  bool ClickGridCell();
  bool ChangeView();
  bool SwitchUnitsAndBack();
  bool SwitchPreferencesAndBack();
  bool EditPreferences();
  bool SaveProject();
  bool OpenProject();
  bool CloseTheProgram();
  // The steps drawn from the walk's second source of chance (see Walk).
  bool SaveQuitAndReopen();
  bool ChangeLanguage();

  // Says what the step does, as a person would repeat it.
  void Announce(TStepKind Kind, const std::string& What);
  // The dialogs the steps bring, answered as the walk chooses.
  void Answer(QWidget& Dialog);
  void AnswerFileDialog(QFileDialog& Dialog);
  void AnswerMessage(QMessageBox& Box);
  void WalkDialog(QWidget& Dialog);
  // A popup menu that a click opened: an item chosen or the menu closed.
  void AnswerPopup(QMenu& Menu);

  // ---- what the screen offers now ----
  QWidget& Central() const;
  // The page in view: a selection screen, "New", the report or the bill of materials.
  QWidget& PageInView() const;
  QTabWidget* SelectionTabs() const;
  QWidget* LineScreenInView() const;
  // Every enabled item under the menu bar that does something, as menu paths.
  std::vector<QStringList> MenuCommands() const;
  QString CheckedItem(const QStringList& Path) const;

  // ---- what must hold ----
  void CheckInvariants();
  void CheckIdle();
  void CheckWindowsFit();
  void CheckFits(QWidget& Window, const std::string& What);
  void CheckSaveQuestion();
  // The layout check over a window the walk sees, its known offences printed, not failed.
  void CheckLayoutOf(QWidget& Window, const std::string& What);
  // The figures the page shows in the unit set chosen now against those of the read before
  // (taken in the set Before names), when one of the two sets is the American one.
  // The first of a step's two actions ended (What was chosen): one message at most for it.
  void EndOfAnAction(const std::string& What);
  void CompareFiguresAcrossUnits(const TShownFigures& Before, const std::map<int, int>& BeforeUnits,
                                 const QString& BeforeSet, const QString& NowSet);
  // Every tab's texts as the user reads them on it (each tab chosen in turn, then the one in view
  // again), and for each the pages chosen in it.
  struct TTabTexts {
    QString Caption;
    QStringList Texts;
    TChosenPages Pages;
    // The product type the line page's column shows the families of: the user's browsing, which
    // no project stores.
    QString ProductType;
    // The button or grid cell that brought up the view over the page's summary shown when read:
    // where the user looked, which no project stores either.
    TSubViewOpener SubViewOpenedBy;
  };
  std::vector<TTabTexts> EveryTabsTexts(const std::vector<TTabTexts>& ChoosePagesOf = {});
  // Per selection page, the button or grid cell whose click last brought up a view over its
  // summary.
  std::vector<std::pair<QPointer<QWidget>, TSubViewOpener>> FSubViewsOpened;
  TSubViewOpener SubViewOpenedBy(QWidget& Page) const;
  void RememberSubView(QWidget& Page, const TSubViewOpener& OpenedBy);
  // Clicks (or double-clicks) a cell of Grid on Page and remembers it when it brought up a view
  // over the page's summary.
  void ClickCellOfPage(QWidget& Page, QAbstractItemView& Grid, int Row, int Column, bool Twice);
  // The project object, its file and the file's time.
  std::string FileState() const;
  std::string CurrentBytes();
  std::string FileBytes(const std::string& File);
  // What the project holds and the page in view shows now; Leave: widgets whose texts are left
  // out.
  std::pair<std::string, QStringList> Snapshot(const std::function<bool(const QWidget&)>& Leave = {});
  // Another preference set starts the valve-station search in view again from every station of
  // its line: every filter at "All" and the first station chosen. The station the project holds
  // stays; only the list it was searched in starts again.
  void ExpectStationSearchStartedAgain(const std::string& When);
  // What the project holds and the page shows is the same after When as before.
  void ExpectSame(const std::pair<std::string, QStringList>& Before, const std::pair<std::string, QStringList>& After,
                  const std::string& When);
  void CloseOtherWindows();
  void StartProgram(const std::vector<std::string>& Arguments = {});
  std::string Where() const;

  TChance FChance;
  // The steps added to the walk after its seeds were first listed come from a chance of their own,
  // so that the ordinary steps a seed draws stay those it drew before.
  TChance FLaterChance;
  // The known layout offences already printed, each once.
  std::set<std::string> FKnownLayout;
  // What the layout check, the reads of figures across unit sets and the looks for idleness cost
  // this walk, in seconds (printed at its end: CI's walks must stay within its time).
  double FLayoutSeconds = 0;
  double FFigureSeconds = 0;
  double FIdleSeconds = 0;
  TDesktop FDesktop;
  TScopedDesktopLauncher FLauncher{TDesktopLauncher{[](const QString&) { return true; },
                                                    [](const QString&, const QStringList&) { return true; }}};
  TScopedMailLauncher FMail{TMailLauncher{[] { return QString(); }, [](const QString&, const QStringList&) { return true; },
                                          [](const QUrl&) { return true; }}};
  std::filesystem::path FFiles;
  std::vector<std::filesystem::path> FProjects;
  int FStep = 0;
  TStepKind FKind = TStepKind::skLooking;
  std::string FStepText;
  bool FOrdinaryValue = false;
  // The step typed a number outside the limits of a field that moves it inside them.
  bool FValueMovedInside = false;
  // The field an ordinary value was typed into and what it held before, to tell whether it took it.
  QPointer<QWidget> FOrdinaryField;
  QString FOrdinaryHeld;
  int FNamesGiven = 0;
  int FSaveQuestions = 0;
  // A compressor or condensing-unit search that ends without candidates says so every time, as
  // the page's rule has it: those messages are the search's, not the action's, and are not
  // counted against it.
  int FNoCandidateMessages = 0;
  int MessagesTold() const { return Dialogs.MessagesSeen() - FNoCandidateMessages; }
  // Messages of the step's tabs shown one by one to be read, each counted on its own.
  int FMessagesOfTabsShown = 0;
  // Messages of the step's actions before its last, checked each when it ended (a switch of sets
  // before the switch back), and the count of messages when the step or its last action began.
  int FMessagesOfEarlierActions = 0;
  int FMessagesAtActionStart = 0;
  // Where what a save would write parts from the file, for the message.
  std::string FDiffer;
  // What a save would write if nothing had changed since the file; none while unknown.
  std::optional<std::string> FBaseline;
  bool FNewProject = false;
  TEventCount FEvents;
  TPopupWatch FPopups{[this](QMenu& Menu) { AnswerPopup(Menu); }};
  std::string FFileState = "(not started)";
  // The project object last seen: an open (or a start with a project) puts another in its place.
  std::pair<int, const TFrostplannerProject*> FProjectSeen{-1, nullptr};
  // Programs started in this walk: a project of a program started again is another project, even
  // where the new one lies at the address of the one before and carries the same untitled name.
  int FStarts = 0;
  std::map<std::string, std::pair<std::filesystem::file_time_type, std::string>> FFileBytes;
};

// ---------------------------------------------------------------------------------------------

QWidget& UserSimulator::Central() const {
  if (QWidget* central = Window().centralWidget())
    return *central;
  return Window();
}

QTabWidget* UserSimulator::SelectionTabs() const {
  auto* tabs = Window().findChild<QTabWidget*>(QStringLiteral("PCSelections"));
  return tabs != nullptr && tabs->isVisible() ? tabs : nullptr;
}

QWidget& UserSimulator::PageInView() const {
  switch (Window().CurrentView()) {
  case TProjectView::pvReport:
  case TProjectView::pvBillOfMaterials:
    return Central();
  case TProjectView::pvSelections:
    break;
  }
  if (QTabWidget* tabs = SelectionTabs(); tabs != nullptr && tabs->currentWidget() != nullptr)
    return *tabs->currentWidget();
  return Central();
}

QWidget* UserSimulator::LineScreenInView() const {
  if (Window().CurrentView() != TProjectView::pvSelections)
    return nullptr;
  QWidget& page = PageInView();
  auto* products = page.findChild<QListWidget*>(QStringLiteral("LVProducts"));
  if (products == nullptr || !products->isVisible())
    return nullptr;
  try {
    return &LineScreen(Window());
  } catch (const EJourney&) {
    return nullptr;
  }
}

std::vector<QStringList> UserSimulator::MenuCommands() const {
  std::vector<QStringList> commands;
  const std::function<void(const QList<QAction*>&, const QStringList&)> collect = [&](const QList<QAction*>& Actions,
                                                                                    const QStringList& Path) {
    for (QAction* action : Actions) {
      if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
        continue;
      const QStringList path = QStringList(Path) << WithoutMark(action->text());
      if (action->menu() != nullptr)
        collect(action->menu()->actions(), path);
      else
        commands.push_back(path);
    }
  };
  if (Window().MainMenuBar != nullptr)
    collect(Window().MainMenuBar->actions(), {});
  return commands;
}

QString UserSimulator::CheckedItem(const QStringList& Path) const {
  QList<QAction*> actions = Window().MainMenuBar->actions();
  for (const QString& step : Path) {
    QAction* found = nullptr;
    for (QAction* action : actions)
      if (WithoutMark(action->text()) == step && action->menu() != nullptr)
        found = action;
    if (found == nullptr)
      return {};
    actions = found->menu()->actions();
  }
  for (QAction* action : actions)
    if (action->isCheckable() && action->isChecked())
      return WithoutMark(action->text());
  return {};
}

std::string UserSimulator::Where() const {
  if (!Running())
    return "the program is not running";
  std::string where;
  switch (Window().CurrentView()) {
  case TProjectView::pvReport:
    return "the report";
  case TProjectView::pvBillOfMaterials:
    return "the bill of materials";
  case TProjectView::pvSelections:
    break;
  }
  if (QTabWidget* tabs = SelectionTabs())
    return "the tab \"" + Text(WithoutMark(tabs->tabText(tabs->currentIndex()))) + "\"";
  return "the new-selection page";
}

void UserSimulator::Announce(TStepKind Kind, const std::string& What) {
  FKind = Kind;
  FStepText = "step " + std::to_string(FStep) + ": " + What;
  std::cout << "[simulator] " << FStepText << std::endl;
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void UserSimulator::Answer(QWidget& Dialog) {
  CheckFits(Dialog, "the dialog \"" + Text(Dialog.windowTitle()) + "\"");
  CheckLayoutOf(Dialog, "the dialog \"" + Text(Dialog.windowTitle()) + "\"");
  if (auto* box = qobject_cast<QMessageBox*>(&Dialog))
    return AnswerMessage(*box);
  if (auto* files = qobject_cast<QFileDialog*>(&Dialog))
    return AnswerFileDialog(*files);
  WalkDialog(Dialog);
}

void UserSimulator::AnswerMessage(QMessageBox& Box) {
  const QString text = DialogText(Box);
  const bool saveQuestion = text.startsWith(Tr("Save changes to"));
  if (saveQuestion)
    ++FSaveQuestions;
  if (text.startsWith(Tr("No compressors available for the selected filters or operating conditions")) ||
      text.startsWith(Tr("No condensing units available for the selected filters or operating conditions")))
    ++FNoCandidateMessages;
  std::vector<QAbstractButton*> buttons;
  for (QAbstractButton* button : Box.buttons())
    if (Reachable(*button))
      buttons.push_back(button);
  std::cout << "[simulator]   message: " << Text(Box.windowTitle()) << ": " << Text(text.simplified().left(200)) << std::endl;
  if (buttons.empty()) {
    Box.reject();
    return;
  }
  QAbstractButton* chosen = nullptr;
  if (saveQuestion) {
    // Mostly "No", as a user trying things out; sometimes a save or a change of mind.
    const int roll = FChance.Below(10);
    const QString caption = roll < 5 ? QStringLiteral("No") : roll < 8 ? QStringLiteral("Yes") : QStringLiteral("Cancel");
    for (QAbstractButton* button : buttons)
      if (CaptionOf(*button) == caption)
        chosen = button;
  }
  if (chosen == nullptr)
    chosen = FChance.Of(buttons);
  std::cout << "[simulator]   answered \"" << Text(CaptionOf(*chosen)) << "\"" << std::endl;
  Click(*chosen);
}

void UserSimulator::AnswerFileDialog(QFileDialog& Dialog) {
  std::cout << "[simulator]   file dialog: " << Text(Dialog.windowTitle()) << std::endl;
  if (FChance.OneIn(10)) {
    std::cout << "[simulator]   cancelled" << std::endl;
    Dialog.reject();
    return;
  }
  if (Dialog.acceptMode() == QFileDialog::AcceptOpen) {
    if (FProjects.empty()) {
      Dialog.reject();
      return;
    }
    const std::filesystem::path file = FChance.Of(FProjects);
    std::cout << "[simulator]   opened " << file.filename().string() << std::endl;
    TypeFileName(file)(Dialog);
    return;
  }
  // A name of its own for every file the walk writes, with the name the dialog proposes.
  auto* field = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  std::string proposed = field != nullptr ? std::filesystem::path(field->text().toStdString()).filename().string() : "";
  if (proposed.empty())
    proposed = "Project.fqprj";
  const std::filesystem::path file = FFiles / (std::to_string(++FNamesGiven) + "-" + proposed);
  std::cout << "[simulator]   saved as " << file.filename().string() << std::endl;
  TypeFileName(file)(Dialog);
  if (!Dialog.isVisible() && file.extension() == ".fqprj")
    FProjects.push_back(file);
}

void UserSimulator::AnswerPopup(QMenu& Menu) {
  // The menus of the menu bar are the walk's own to open and choose from.
  std::vector<QMenu*> bar;
  const std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& Actions) {
    for (QAction* action : Actions)
      if (action->menu() != nullptr) {
        bar.push_back(action->menu());
        collect(action->menu()->actions());
      }
  };
  if (Running() && Window().MainMenuBar != nullptr)
    collect(Window().MainMenuBar->actions());
  if (std::find(bar.begin(), bar.end(), &Menu) != bar.end())
    return;
  std::vector<QAction*> items;
  for (QAction* action : Menu.actions())
    if (!action->isSeparator() && action->isVisible() && action->isEnabled() && action->menu() == nullptr)
      items.push_back(action);
  if (items.empty() || FChance.OneIn(6)) {
    std::cout << "[simulator]   closed the menu" << std::endl;
    QTest::keyClick(&Menu, Qt::Key_Escape);
    if (Menu.isVisible())
      Menu.close();
    return;
  }
  QAction* item = FChance.Of(items);
  std::cout << "[simulator]   chose \"" << Text(WithoutMark(item->text())) << "\" in the menu" << std::endl;
  const QPoint point = Menu.actionGeometry(item).center();
  QTest::mouseMove(&Menu, point);
  QTest::mouseClick(&Menu, Qt::LeftButton, {}, point);
  if (Menu.isVisible())
    Menu.close();
}

void UserSimulator::WalkDialog(QWidget& Dialog) {
  const std::string title = Text(Dialog.windowTitle());
  std::cout << "[simulator]   dialog: " << title << " (" << Text(Dialog.objectName()) << ")" << std::endl;
  // The user, language and country: a new language, with its restart, is a step of its own; met
  // on the way of another step, the dialog is closed again.
  if (Dialog.findChild<QComboBox*>(QStringLiteral("CBLanguage")) != nullptr) {
    Click(ButtonCaptioned(Dialog, Tr("Cancel")));
    return;
  }
  QStringList finishing;
  for (const char* caption : {"Finish", "Select", "OK", "Close", "Done", "Yes"})
    finishing << Tr(caption);
  QPointer<QWidget> dialog(&Dialog);
  for (int round = 0; round < 12 && !dialog.isNull() && dialog->isVisible(); ++round) {
    // Each step of a wizard, as it shows.
    if (round > 0)
      CheckLayoutOf(*dialog, "the dialog \"" + title + "\"");
    if (FChance.OneIn(8)) {
      std::cout << "[simulator]   closed" << std::endl;
      QTest::keyClick(dialog.data(), Qt::Key_Escape);
      Settle();
      continue;
    }
    // A candidate or a size picked in the dialog's list.
    const std::vector<QTableView*> grids = ReachableUnder<QTableView>(*dialog);
    if (!grids.empty() && FChance.Percent(50)) {
      QTableView& grid = *FChance.Of(grids);
      const int rows = grid.model() != nullptr ? grid.model()->rowCount() : 0;
      const int columns = grid.model() != nullptr ? grid.model()->columnCount() : 0;
      if (rows > 0 && columns > 0) {
        const int row = FChance.Below(rows);
        const int column = FChance.Below(columns);
        std::cout << "[simulator]   clicked row " << row << ", column " << column << " of " << Name(grid) << std::endl;
        try {
          ClickCellTakingTheGridThere(grid, row, column);
        } catch (const EJourney& error) {
          std::cout << "[simulator]   (" << error.what() << ")" << std::endl;
        }
        continue;
      }
    }
    std::vector<QAbstractButton*> next, done;
    for (QAbstractButton* button : ReachableUnder<QAbstractButton>(*dialog)) {
      const QString caption = CaptionOf(*button);
      if (caption == Tr("Next >"))
        next.push_back(button);
      else if (finishing.contains(caption))
        done.push_back(button);
    }
    QAbstractButton* chosen = nullptr;
    if (!next.empty() && (done.empty() || FChance.Percent(80)))
      chosen = next.front();
    else if (!done.empty())
      chosen = FChance.Of(done);
    if (chosen == nullptr) {
      QTest::keyClick(dialog.data(), Qt::Key_Escape);
      Settle();
      continue;
    }
    std::cout << "[simulator]   pressed \"" << Text(CaptionOf(*chosen)) << "\"" << std::endl;
    Click(*chosen);
  }
  if (!dialog.isNull() && dialog->isVisible()) {
    std::cout << "[simulator]   closed" << std::endl;
    if (auto* modal = qobject_cast<QDialog*>(dialog.data()))
      modal->reject();
    else
      dialog->close();
    Settle();
  }
}

// ---------------------------------------------------------------------------------------------
// The steps

bool UserSimulator::MenuCommand() {
  std::vector<QStringList> commands;
  for (const QStringList& path : MenuCommands())
    // Ending the program and its unit and preference sets are steps of their own.
    if (path.back() != Tr("Exit") && !(path.size() == 3 && (path[1] == Tr("Units") || path[1] == Tr("Preferences"))))
      commands.push_back(path);
  if (commands.empty())
    return false;
  const QStringList path = FChance.Of(commands);
  // The views, the units, the tools and the program's information change nothing the project holds.
  const bool looking = path.front() == Tr("About") || path.front() == Tr("Tools") ||
                       (path.size() == 2 && path.front() == Tr("File") &&
                        (path[1] == Tr("Selections") || path[1] == Tr("Report") || path[1] == Tr("Bill of Materials")));
  Announce(looking ? TStepKind::skLooking : TStepKind::skEditing, "choose the menu " + Text(path.join(QStringLiteral(" > "))));
  FNewProject = path.back() == Tr("New Project");
  ChooseMenu(Window(), path);
  return true;
}

bool UserSimulator::NewPageButton() {
  if (QTabWidget* tabs = SelectionTabs(); tabs != nullptr && Window().CurrentView() == TProjectView::pvSelections &&
                                          tabs->currentIndex() != tabs->count() - 1)
    return false;
  if (Window().CurrentView() != TProjectView::pvSelections)
    return false;
  auto* pages = Window().findChild<QTabWidget*>(QStringLiteral("PCAdd"));
  if (pages == nullptr || !pages->isVisible())
    return false;
  std::vector<int> shown;
  for (int i = 0; i < pages->count(); ++i)
    if (pages->isTabVisible(i) && pages->isTabEnabled(i))
      shown.push_back(i);
  if (shown.empty())
    return false;
  const int page = FChance.Of(shown);
  const QString caption = WithoutMark(pages->tabText(page));
  ChooseTab(*pages, caption);
  const std::vector<QAbstractButton*> buttons = ReachableUnder<QAbstractButton>(
      *pages->currentWidget(), [](QAbstractButton& Button) { return !CaptionOf(Button).isEmpty(); });
  if (buttons.empty())
    return false;
  QAbstractButton& button = *FChance.Of(buttons);
  Announce(TStepKind::skEditing, "on \"New\", page \"" + Text(caption) + "\", click " + Name(button));
  Click(button);
  return true;
}

bool UserSimulator::DiagramLine() {
  if (Window().CurrentView() != TProjectView::pvSelections)
    return false;
  if (QTabWidget* tabs = SelectionTabs(); tabs != nullptr && tabs->currentIndex() != tabs->count() - 1)
    return false;
  auto* pages = Window().findChild<QTabWidget*>(QStringLiteral("PCAdd"));
  if (pages == nullptr || !pages->isVisible())
    return false;
  ChooseTab(*pages, Tr("Components in series"));
  static const std::vector<std::pair<QString, TSystemType>> diagrams = {
      {QStringLiteral("BitmapDry"), TSystemType::stDry},
      {QStringLiteral("BitmapPump"), TSystemType::stPump},
      {QStringLiteral("BitmapPumpDefrost"), TSystemType::stPumpDefrost},
      {QStringLiteral("BitmapTrans"), TSystemType::stTranscritical},
      {QStringLiteral("BitmapGravity"), TSystemType::stGravity},
      {QStringLiteral("BitmapGravityDefrost"), TSystemType::stGravityDefrost}};
  std::vector<std::pair<QWidget*, TSystemType>> shown;
  for (const auto& [name, type] : diagrams)
    for (QWidget* diagram : Window().findChildren<QWidget*>(name))
      if (Reachable(*diagram))
        shown.emplace_back(diagram, type);
  if (shown.empty())
    return false;
  const auto [diagram, type] = FChance.Of(shown);
  // The places of one line, found as the user finds them: the line lights up under the mouse.
  const int line = 1 + FChance.Below(SystemDiagramLineCount(type));
  std::vector<QPoint> places;
  for (int y = 1; y < SystemDiagramHeight; y += 3)
    for (int x = 1; x < SystemDiagramWidth; x += 3)
      if (SystemDiagramLineAt(type, x, y) == line)
        places.emplace_back(x, y);
  if (places.empty())
    return false;
  const QPoint place = FChance.Of(places);
  Announce(TStepKind::skEditing, "on \"New\", click line " + std::to_string(line) + " of the diagram " + Name(*diagram) +
                                     " at " + std::to_string(place.x()) + "," + std::to_string(place.y()));
  QTest::mouseMove(diagram, place);
  ClickAt(*diagram, place);
  return true;
}

bool UserSimulator::AppendFamilyToLine() {
  QWidget* screen = LineScreenInView();
  if (screen == nullptr)
    return false;
  auto& products = Named<QListWidget>(*screen, QStringLiteral("LVProducts"));
  if (products.count() == 0)
    return false;
  const QString type = products.item(FChance.Below(products.count()))->text();
  ClickCell(products, products.row(products.findItems(type, Qt::MatchExactly).front()), 0);
  QStringList families;
  for (QListWidget* list : ReachableUnder<QListWidget>(*screen))
    if (list != &products)
      for (int row = 0; row < list->count(); ++row)
        families << list->item(row)->text();
  if (families.isEmpty())
    return false;
  const QString family = families[FChance.Below(static_cast<int>(families.size()))];
  Announce(TStepKind::skEditing, "on " + Where() + ", drop the family \"" + Text(family) + "\" of \"" + Text(type) +
                                     "\" onto the line");
  // The line grid then shows the position dropped: it stands where its user took it.
  LineGrid(*screen).setProperty(LayoutCheckScrolledByItsUser, true);
  AppendFamily(*screen, type, family);
  return true;
}

bool UserSimulator::ClickLineCell() {
  QWidget* screen = LineScreenInView();
  if (screen == nullptr)
    return false;
  QAbstractItemView& grid = LineGrid(*screen);
  const int columns = grid.model()->columnCount();
  if (columns < 2)
    return false;
  const int column = 1 + FChance.Below(columns - 1);
  const int row = FChance.Percent(70) ? 1 : FChance.Below(grid.model()->rowCount());
  Announce(TStepKind::skEditing, "on " + Where() + ", click the line grid's row " + std::to_string(row) + ", column " +
                                     std::to_string(column) + " (\"" + Text(CellText(grid, row, column)) + "\")");
  // The user scrolls the grid sideways to reach the cell, as ClickCell does.
  grid.setProperty(LayoutCheckScrolledByItsUser, true);
  ClickCellOfPage(PageInView(), grid, row, column, false);
  return true;
}

bool UserSimulator::TypeValue() {
  QWidget& page = PageInView();
  std::vector<QWidget*> fields;
  for (QLineEdit* edit : ReachableUnder<QLineEdit>(page, [](QLineEdit& Edit) {
         return !Edit.isReadOnly() && qobject_cast<QAbstractSpinBox*>(Edit.parentWidget()) == nullptr &&
                qobject_cast<QComboBox*>(Edit.parentWidget()) == nullptr;
       }))
    fields.push_back(edit);
  for (QAbstractSpinBox* spin : ReachableUnder<QAbstractSpinBox>(page, [](QAbstractSpinBox& Spin) { return !Spin.isReadOnly(); }))
    fields.push_back(spin);
  if (fields.empty())
    return false;
  QWidget& field = *FChance.Of(fields);
  static const std::vector<std::vector<const char*>> values = {
      {},                                                                      // ordinary: near what it holds
      {"0", "-273.15", "1000000", "0.001", "-50", "200"},                      // limits
      {"-1000", "1e30", "-1", "99999999", "1e-30"},                            // out of range
      {"abc", "1,2,3", "", "--5", "1e", "nan", "inf", "12abc", " ", "1..2"}};  // malformed
  const int kind = FChance.Below(static_cast<int>(values.size()));
  QString value;
  if (kind == 0) {
    const auto* edit = qobject_cast<QLineEdit*>(&field);
    const QString held = edit != nullptr ? edit->text().trimmed() : QString();
    auto* numeric = qobject_cast<TCustomNumericalInput*>(&field);
    const bool kelvin = numeric != nullptr && numeric->Handler().UnitFamily() == TUnitConvFamilyType::ufTemperature &&
                        numeric->UnitStr() == "K";
    bool number = false;
    held.toDouble(&number);
    if (!number)
      return false;
    const bool up = FChance.Percent(50);
    value = numeric != nullptr ? OrdinaryValueWithin(held, up, kelvin, numeric->Min(), numeric->Max())
                               : OrdinaryValue(held, up, kelvin);
    if (value.isEmpty() || value == held)
      return false;
  } else {
    value = QString::fromLatin1(FChance.Of(values[static_cast<std::size_t>(kind)]));
  }
  const bool tab = FChance.Percent(50);
  FOrdinaryValue = kind == 0;
  // A limit can lie outside a field's range as well as an out-of-range value.
  if (auto* numeric = qobject_cast<TCustomNumericalInput*>(&field);
      numeric != nullptr && numeric->Handler().Validate() == TValidate::vaMessage) {
    const std::optional<double> typed = ReadEnteredNumber(value.toStdString());
    FValueMovedInside = typed && !numeric->Handler().IsNoNumber(*typed) && numeric->Handler().OutsideRange(*typed);
  }
  FOrdinaryField = &field;
  FOrdinaryHeld = TextOfField(field);
  static const char* kinds[] = {"an ordinary value", "a limit", "an out-of-range value", "a malformed value"};
  Announce(TStepKind::skTyping, "on " + Where() + ", type " + kinds[kind] + " \"" + Text(value) + "\" into " +
                                    FieldName(field) + " and press " + (tab ? "Tab" : "Enter"));
  Type(field, value, tab ? Qt::Key_Tab : Qt::Key_Return);
  return true;
}

bool UserSimulator::ChooseInList() {
  QWidget& page = PageInView();
  const std::vector<QComboBox*> lists = ReachableUnder<QComboBox>(page, [](QComboBox& Combo) { return Combo.count() > 1; });
  if (lists.empty())
    return false;
  QComboBox& list = *FChance.Of(lists);
  const QString item = list.itemText(FChance.Below(list.count()));
  Announce(TStepKind::skEditing, "on " + Where() + ", choose \"" + Text(item) + "\" in " + FieldName(list));
  Choose(list, item);
  return true;
}

bool UserSimulator::ClickButton() {
  QWidget& page = PageInView();
  std::vector<QAbstractButton*> buttons = ReachableUnder<QAbstractButton>(page, [this](QAbstractButton& Button) {
    return Window().PanelMenu == nullptr || !Window().PanelMenu->isAncestorOf(&Button);
  });
  if (buttons.empty())
    return false;
  QAbstractButton& button = *FChance.Of(buttons);
  Announce(TStepKind::skEditing, "on " + Where() + ", click the button " + Name(button));
  const bool subViewBefore = ShowsSubView(page);
  Click(button);
  if (!subViewBefore && ShowsSubView(page) && !button.objectName().isEmpty())
    RememberSubView(page, ButtonOpener(button.objectName()));
  return true;
}

void UserSimulator::ClickCellOfPage(QWidget& Page, QAbstractItemView& Grid, int Row, int Column, bool Twice) {
  const bool subViewBefore = ShowsSubView(Page);
  const TSubViewOpener opener = CellOpener(Page, Grid, Row, Column);
  if (Twice)
    DoubleClickCell(Grid, Row, Column);
  else
    ClickCell(Grid, Row, Column);
  if (!subViewBefore && ShowsSubView(Page) && opener.Known())
    RememberSubView(Page, opener);
}

void UserSimulator::RememberSubView(QWidget& Page, const TSubViewOpener& OpenedBy) {
  std::erase_if(FSubViewsOpened, [&Page](const auto& Opened) { return Opened.first.isNull() || Opened.first == &Page; });
  FSubViewsOpened.emplace_back(&Page, OpenedBy);
}

TSubViewOpener UserSimulator::SubViewOpenedBy(QWidget& Page) const {
  if (ShowsSubView(Page))
    for (const auto& [page, opener] : FSubViewsOpened)
      if (page == &Page)
        return opener;
  return {};
}

bool UserSimulator::ChooseSomeTab() {
  std::vector<QTabWidget*> tabs = ReachableUnder<QTabWidget>(Central());
  if (tabs.empty())
    return false;
  QTabWidget& chosen = *FChance.Of(tabs);
  std::vector<int> shown;
  for (int i = 0; i < chosen.count(); ++i)
    if (chosen.isTabVisible(i) && chosen.isTabEnabled(i))
      shown.push_back(i);
  if (shown.empty())
    return false;
  const QString caption = WithoutMark(chosen.tabText(FChance.Of(shown)));
  Announce(TStepKind::skLooking, "choose the tab \"" + Text(caption) + "\" of " + Name(chosen));
  ChooseTab(chosen, caption);
  return true;
}

bool UserSimulator::ClickGridCell() {
  const std::vector<QTableView*> grids = ReachableUnder<QTableView>(PageInView(), [](QTableView& Grid) {
    return Grid.model() != nullptr && Grid.model()->rowCount() > 0 && Grid.model()->columnCount() > 0;
  });
  if (grids.empty())
    return false;
  QTableView& grid = *FChance.Of(grids);
  const int row = FChance.Below(grid.model()->rowCount());
  const int column = FChance.Below(grid.model()->columnCount());
  const bool twice = FChance.Percent(30);
  Announce(TStepKind::skEditing, "on " + Where() + ", " + (twice ? "double-click" : "click") + " row " +
                                     std::to_string(row) + ", column " + std::to_string(column) + " of " + Name(grid));
  // The user scrolls the grid sideways to reach the cell, as ClickCell does.
  grid.setProperty(LayoutCheckScrolledByItsUser, true);
  ClickCellOfPage(PageInView(), grid, row, column, twice);
  return true;
}

bool UserSimulator::ChangeView() {
  std::vector<QAbstractButton*> views;
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{Window().DSBSelections, Window().DSBReport, Window().DSBBOM})
    if (button != nullptr && Reachable(*button))
      views.push_back(button);
  if (views.empty())
    return false;
  QAbstractButton* button = FChance.Of(views);
  Announce(TStepKind::skLooking, "click the view button " + Name(*button));
  Click(*button);
  return true;
}

bool UserSimulator::SwitchUnitsAndBack() {
  const QStringList path = {Tr("Options"), Tr("Units")};
  const QString current = CheckedItem(path);
  std::vector<QString> others;
  for (const QStringList& command : MenuCommands())
    if (command.size() == 3 && command.mid(0, 2) == path && command.back() != current &&
        !command.back().endsWith(QStringLiteral("...")))
      others.push_back(command.back());
  if (current.isEmpty() || others.empty())
    return false;
  const QString other = FChance.Of(others);
  const bool back = FChance.Percent(60);
  Announce(TStepKind::skLooking, "choose the units \"" + Text(other) + "\"" +
                                     (back ? ", then \"" + Text(current) + "\" again" : std::string()));
  const auto before = back ? Snapshot() : std::pair<std::string, QStringList>();
  // The figures of the page in view, read in the set chosen before and in the other.
  QElapsedTimer cost;
  cost.start();
  const TShownFigures figures = ReadShownFigures(PageInView());
  FFigureSeconds += static_cast<double>(cost.nsecsElapsed()) * 1e-9;
  const std::map<int, int> units = ChosenUnits(MainDataModule().MainUnitController().UnitFamilies());
  ChooseMenu(Window(), QStringList(path) << other);
  CompareFiguresAcrossUnits(figures, units, current, other);
  if (!back)
    return true;
  EndOfAnAction("the units \"" + Text(other) + "\"");
  ChooseMenu(Window(), QStringList(path) << current);
  const auto after = Snapshot();
  ExpectSame(before, after, "the units went and came back");
  return true;
}

void UserSimulator::CompareFiguresAcrossUnits(const TShownFigures& Before, const std::map<int, int>& BeforeUnits,
                                              const QString& BeforeSet, const QString& NowSet) {
  const QString american = Tr("American");
  if (BeforeSet != american && NowSet != american)
    return;
  Settle();
  QElapsedTimer cost;
  cost.start();
  const TShownFigures now = ReadShownFigures(PageInView());
  const std::map<int, int> nowUnits = ChosenUnits(MainDataModule().MainUnitController().UnitFamilies());
  const bool americanNow = NowSet == american;
  const std::map<int, TUnitChoice> choices =
      americanNow ? UnitChoices(BeforeUnits, nowUnits) : UnitChoices(nowUnits, BeforeUnits);
  const QString reference = americanNow ? BeforeSet : NowSet;
  for (const std::string& fault : FiguresThatDiffer(americanNow ? Before : now, americanNow ? now : Before,
                                                    MainDataModule().MainUnitController().UnitFamilies(), choices))
    ADD_FAILURE() << FStepText << ": against the units \"" << Text(reference) << "\", " << Where() << " " << fault;
  FFigureSeconds += static_cast<double>(cost.nsecsElapsed()) * 1e-9;
}

void UserSimulator::EndOfAnAction(const std::string& What) {
  const int told = MessagesTold() - FMessagesAtActionStart;
  EXPECT_LE(told, 1) << FStepText << ": " << told << " messages for choosing " << What;
  FMessagesOfEarlierActions += told;
  FMessagesAtActionStart = MessagesTold();
}

bool UserSimulator::SwitchPreferencesAndBack() {
  const QStringList path = {Tr("Options"), Tr("Preferences")};
  const QString current = CheckedItem(path);
  std::vector<QString> others;
  for (const QStringList& command : MenuCommands())
    if (command.size() == 3 && command.mid(0, 2) == path && command.back() != current &&
        command.back() != Tr("Edit preferences..."))
      others.push_back(command.back());
  if (current.isEmpty() || others.empty())
    return false;
  const QString other = FChance.Of(others);
  const bool back = FChance.Percent(60);
  Announce(TStepKind::skEditing, "choose the preferences \"" + Text(other) + "\"" +
                                     (back ? ", then \"" + Text(current) + "\" again" : std::string()));
  // A change of preferences brings the new-selection page's first product page offered to the
  // front (the page's rule): that page, not the one the user had in front, is what the page shows
  // after the preferences went and came back.
  auto* products = Window().findChild<QTabWidget*>(QStringLiteral("PCAdd"));
  const int userPage = back && products != nullptr ? products->currentIndex() : -1;
  if (userPage >= 0) {
    for (int tab = 0; tab < products->count(); ++tab)
      if (products->isTabVisible(tab)) {
        products->setCurrentIndex(tab);
        break;
      }
    Settle();
  }
  const auto before = back ? Snapshot(IsStationSearch) : std::pair<std::string, QStringList>();
  if (userPage >= 0) {
    products->setCurrentIndex(userPage);
    Settle();
  }
  ChooseMenu(Window(), QStringList(path) << other);
  if (!back)
    return true;
  EndOfAnAction("the preferences \"" + Text(other) + "\"");
  ChooseMenu(Window(), QStringList(path) << current);
  const auto after = Snapshot(IsStationSearch);
  ExpectSame(before, after, "the preferences went and came back");
  ExpectStationSearchStartedAgain("the preferences went and came back");
  return true;
}

bool UserSimulator::EditPreferences() {
  Announce(TStepKind::skLooking, "choose the menu Options > Preferences > Edit preferences..., then OK with nothing changed");
  const auto before = Snapshot();
  Dialogs.Expect("the preferences", [](QWidget& Dialog) { Click(ButtonCaptioned(Dialog, QStringLiteral("OK"))); });
  ChooseMenu(Window(), {Tr("Options"), Tr("Preferences"), Tr("Edit preferences...")});
  const auto after = Snapshot();
  ExpectSame(before, after, "preferences left as they were");
  return true;
}

bool UserSimulator::SaveProject() {
  const bool as = FChance.Percent(30);
  const QString item = as ? Tr("Save Project As...") : Tr("Save Project...");
  Announce(TStepKind::skLooking, "choose the menu File > " + Text(item));
  ChooseMenu(Window(), {Tr("File"), item});
  return true;
}

bool UserSimulator::OpenProject() {
  const int how = FChance.Below(3);
  if (how == 0) {
    Announce(TStepKind::skLooking, "choose the menu File > New Project");
    FNewProject = true;
    ChooseMenu(Window(), {Tr("File"), Tr("New Project")});
    return true;
  }
  if (how == 1) {
    Announce(TStepKind::skLooking, "choose the menu File > Open Project...");
    ChooseMenu(Window(), {Tr("File"), Tr("Open Project...")});
    return true;
  }
  std::vector<QStringList> recent;
  for (const QStringList& command : MenuCommands())
    if (command.size() == 3 && command[0] == Tr("File") && command[1] == Tr("Recent Projects"))
      recent.push_back(command);
  if (recent.empty())
    return false;
  const QStringList path = FChance.Of(recent);
  Announce(TStepKind::skLooking, "reopen from the menu " + Text(path.join(QStringLiteral(" > "))));
  ChooseMenu(Window(), path);
  return true;
}

bool UserSimulator::CloseTheProgram() {
  Announce(TStepKind::skLooking, "choose the menu File > Exit (and start the program again once it ended)");
  ChooseMenu(Window(), {Tr("File"), Tr("Exit")});
  if (Window().isVisible())
    return true;
  EndProgram();
  StartProgram();
  return true;
}

// Presses a question's yes (the language's restart), in whatever language the program speaks.
void PressYes(QWidget& Dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&Dialog))
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) == QMessageBox::YesRole || box->buttonRole(button) == QMessageBox::AcceptRole)
        return Click(*button);
  throw EJourney("the question \"" + DialogText(Dialog).toStdString() + "\" has no button to say yes");
}

bool UserSimulator::ChangeLanguage() {
  // German and English, back and forth: the language a user of either meets the program in. The
  // dialog shows the language last chosen, which the program speaks only after its restart.
  Announce(TStepKind::skLooking, "choose the menu Options > User, Language and Country..., choose \"Deutsch\" (or "
                                 "\"English\" where it shows German), press OK and say yes to the restart");
  QString chosen;
  Dialogs.Expect("the user, language and country dialog", [this, &chosen](QWidget& Dialog) {
    CheckLayoutOf(Dialog, "the dialog \"" + Text(Dialog.windowTitle()) + "\"");
    auto& languages = Named<QComboBox>(Dialog, QStringLiteral("CBLanguage"));
    const QString wanted =
        languages.currentText().startsWith(QStringLiteral("Deutsch")) ? QStringLiteral("English") : QStringLiteral("Deutsch");
    const QStringList items = ComboItems(languages);
    for (const QString& item : items)
      if (chosen.isEmpty() && item.startsWith(wanted))
        chosen = item;
    std::cout << "[simulator]   languages offered: " << Text(items.join(QStringLiteral(", "))) << "; shown: "
              << Text(languages.currentText()) << std::endl;
    if (chosen.isEmpty()) {
      QTest::keyClick(&Dialog, Qt::Key_Escape);
      return;
    }
    Choose(languages, chosen);
    Click(ButtonCaptioned(Dialog, Tr("OK")));
  });
  Dialogs.Expect("the question to restart", [](QWidget& Dialog) { PressYes(Dialog); });
  StartedInstances.clear();
  ChooseMenu(Window(), {Tr("Options"), Tr("User, Language and Country...")});
  std::cout << "[simulator]   chose \"" << Text(chosen) << "\"" << std::endl;
  if (Window().isVisible()) {
    // The save question before the restart was answered with Cancel: the program goes on.
    EXPECT_TRUE(Dialogs.Pending().empty()) << FStepText << ": the program did not ask to restart in the new language";
    return true;
  }
  EndProgram();
  if (StartedInstances.empty()) {
    ADD_FAILURE() << FStepText << ": the program ended without starting itself again in the new language";
    StartProgram();
    return true;
  }
  std::cout << "[simulator]   started again as the program asked" << std::endl;
  StartProgram(StartedInstances.front());
  EXPECT_EQ(Tr("File") != QStringLiteral("File"), chosen.startsWith(QStringLiteral("Deutsch")))
      << FStepText << ": after the restart the program does not speak the language chosen (its menu is \""
      << Text(Tr("File")) << "\")";
  return true;
}

std::vector<UserSimulator::TTabTexts> UserSimulator::EveryTabsTexts(const std::vector<TTabTexts>& ChoosePagesOf) {
  std::vector<TTabTexts> every;
  QTabWidget* tabs = Window().findChild<QTabWidget*>(QStringLiteral("PCSelections"));
  if (tabs == nullptr)
    return every;
  const int inView = tabs->currentIndex();
  for (int tab = 0; tab < tabs->count(); ++tab) {
    if (!tabs->isTabVisible(tab))
      continue;
    const int seen = MessagesTold();
    tabs->setCurrentIndex(tab);
    Settle();
    TTabTexts read;
    read.Caption = WithoutMark(tabs->tabText(tab));
    QWidget& page = *tabs->widget(tab);
    // The view over the summary looked at before, brought up again.
    for (const TTabTexts& earlier : ChoosePagesOf)
      if (earlier.Caption == read.Caption && earlier.SubViewOpenedBy.Known()) {
        ShowSubViewAgain(page, earlier.SubViewOpenedBy);
        if (ShowsSubView(page))
          RememberSubView(page, earlier.SubViewOpenedBy);
      }
    // The product type browsed before, browsed again, and the pages the user had chosen on this
    // tab, chosen again.
    for (const TTabTexts& earlier : ChoosePagesOf)
      if (earlier.Caption == read.Caption)
        BrowseAndChoosePagesAgain(page, earlier.ProductType, earlier.Pages);
    auto* products = page.findChild<QListWidget*>(QStringLiteral("LVProducts"));
    Settle();
    read.Pages = ChosenPages(page);
    if (products != nullptr && products->currentItem() != nullptr)
      read.ProductType = products->currentItem()->text();
    read.SubViewOpenedBy = SubViewOpenedBy(page);
    read.Texts = ProjectTexts(page);
    // A tab shown for the first time since the program started makes its screen, which may tell
    // the user something (no product for its conditions): the user's action is showing that tab,
    // one message at most; the step that reads every tab does not add them up.
    const int told = MessagesTold() - seen;
    if (told > 0)
      std::cout << "[simulator]   (told while the tab \"" << Text(read.Caption) << "\" was shown)" << std::endl;
    EXPECT_LE(told, 1) << FStepText << ": " << told << " messages for showing the tab \"" << Text(read.Caption) << "\"";
    FMessagesOfTabsShown += told;
    every.push_back(std::move(read));
  }
  tabs->setCurrentIndex(inView);
  Settle();
  return every;
}

bool UserSimulator::SaveQuitAndReopen() {
  if (Window().CurrentView() != TProjectView::pvSelections || Window().SelectionTabCount() == 0)
    return false;
  const std::filesystem::path file = FFiles / (std::to_string(++FNamesGiven) + "-Reopened.fqprj");
  Announce(TStepKind::skLooking, "choose the menu File > Save Project As... (as " + file.filename().string() +
                                     "), File > Exit, start the program again and reopen the project from the menu File > " +
                                     Text(Tr("Recent Projects")));
  Dialogs.Expect("the file dialog of Save Project As...", TypeFileName(file));
  ChooseMenu(Window(), {Tr("File"), Tr("Save Project As...")});
  if (!std::filesystem::exists(file)) {
    ADD_FAILURE() << FStepText << ": the project was not saved as " << file;
    return true;
  }
  FProjects.push_back(file);
  const std::vector<TTabTexts> before = EveryTabsTexts();
  // A language chosen with the save question before its restart answered Cancel is the one the
  // program starts in next; the texts read now are then not those it can show once reopened.
  const QString spokenBefore = Tr("File");
  ChooseMenu(Window(), {Tr("File"), Tr("Exit")});
  if (Window().isVisible()) {
    ADD_FAILURE() << FStepText << ": the program did not end after File > Exit on a project saved just now";
    return true;
  }
  EndProgram();
  StartProgram();
  std::vector<QStringList> recent;
  for (const QStringList& command : MenuCommands())
    if (command.size() == 3 && command[0] == Tr("File") && command[1] == Tr("Recent Projects") &&
        command[2].contains(QString::fromStdString(file.filename().string())))
      recent.push_back(command);
  if (recent.empty()) {
    ADD_FAILURE() << FStepText << ": the project saved just now is not in the menu File > " << Text(Tr("Recent Projects"));
    return true;
  }
  std::cout << "[simulator]   reopened from " << Text(recent.front().join(QStringLiteral(" > "))) << std::endl;
  ChooseMenu(Window(), recent.front());
  const std::vector<TTabTexts> after = EveryTabsTexts(before);
  if (Tr("File") != spokenBefore) {
    std::cout << "[simulator]   the program started in the language chosen before (its menu \"" << Text(spokenBefore)
              << "\" is now \"" << Text(Tr("File")) << "\"): the tabs are counted, their texts not compared" << std::endl;
    EXPECT_EQ(after.size(), before.size()) << FStepText << ": the project had " << before.size()
                                           << " tabs before it was saved, " << after.size() << " once reopened";
    return true;
  }
  for (std::size_t tab = 0; tab < std::max(before.size(), after.size()); ++tab) {
    if (tab >= before.size() || tab >= after.size()) {
      ADD_FAILURE() << FStepText << ": the project had " << before.size() << " tabs before it was saved, " << after.size()
                    << " once reopened";
      break;
    }
    const QStringList& was = before[tab].Texts;
    const QStringList& is = after[tab].Texts;
    if (before[tab].Caption == after[tab].Caption && was == is)
      continue;
    qsizetype first = 0;
    while (first < was.size() && first < is.size() && was[first] == is[first])
      ++first;
    ADD_FAILURE() << FStepText << ": the tab \"" << Text(before[tab].Caption) << "\" (" << (tab + 1)
                  << ") shows something else once reopened"
                  << (before[tab].Caption != after[tab].Caption ? " (its tab is now \"" + Text(after[tab].Caption) + "\")"
                                                                 : std::string())
                  << (was == is ? std::string()
                                : ": \"" + (first < was.size() ? Text(was[first]) : std::string("(nothing)")) + "\" became \"" +
                                      (first < is.size() ? Text(is[first]) : std::string("(nothing)")) + "\"");
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// What must hold

void UserSimulator::CheckIdle() {
  Settle();
  QElapsedTimer cost;
  cost.start();
  const TIdleVerdict verdict = JudgeIdle([this](int Milliseconds) { return LookAtTheLoop(Milliseconds, FEvents); });
  FIdleSeconds += static_cast<double>(cost.nsecsElapsed()) * 1e-9;
  EXPECT_TRUE(verdict.Idle) << FStepText << ": the program keeps at least " << static_cast<int>(verdict.LeastBusy * 100)
                            << " % of a core busy with nothing to do, handling at least " << verdict.FewestEvents
                            << " events each half second, on " << Where();
}

void UserSimulator::CheckFits(QWidget& Window, const std::string& What) {
  const QSize size = Window.frameGeometry().size();
  EXPECT_TRUE(size.width() <= 1280 && size.height() <= 800)
      << FStepText << ": " << What << " is " << size.width() << " x " << size.height() << ", larger than the 1280 x 800 screen";
}

void UserSimulator::CheckWindowsFit() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && qobject_cast<QMenu*>(widget) == nullptr && widget->windowType() != Qt::ToolTip) {
      CheckFits(*widget, "the window \"" + Text(widget->windowTitle()) + "\"");
      CheckLayoutOf(*widget, "the window \"" + Text(widget->windowTitle()) + "\"");
    }
}

void UserSimulator::CheckLayoutOf(QWidget& Window, const std::string& What) {
  using namespace fp::layout_known;
  // Qt's own file dialog stands in for the desktop's, which is no screen of the program.
  if (qobject_cast<QFileDialog*>(&Window) != nullptr)
    return;
  // The screen as its user sees it: the program's event loop has finished its layouts before.
  if (!SettleLayouts())
    ADD_FAILURE() << FStepText << ": the layouts of " << What << " ask for new sizes round after round (" << Where()
                  << ")";
  QElapsedTimer cost;
  cost.start();
  const std::vector<TLayoutOffence> offences = CheckLayout(Window, TargetScreen);
  FLayoutSeconds += static_cast<double>(cost.nsecsElapsed()) * 1e-9;
  for (const TLayoutOffence& offence : offences) {
    const QString line = offence.Where + QStringLiteral(": ") + offence.What;
    const TKnownOffence* known = nullptr;
    for (const TKnownOffencePlace& place : KnownOffencePlaces)
      if (offence.Where.contains(QString::fromUtf8(place.Place)))
        for (const TKnownOffence& candidate : KnownOffences)
          if (std::string_view(candidate.Screen) == place.Screen && line.contains(QString::fromUtf8(candidate.Rule)))
            known = &candidate;
    if (known == nullptr) {
      ADD_FAILURE() << FStepText << ": the layout check fails on " << What << " (" << Where() << "): " << Text(line);
      continue;
    }
    if (FKnownLayout.insert(known->Screen + std::string(": ") + Text(offence.Where)).second)
      std::cout << "[simulator]   known: " << Text(line) << " (" << known->Why << ")" << std::endl;
  }
}

std::string UserSimulator::CurrentBytes() {
  // The tabs' names and order go into the project as for a save.
  std::vector<int> order;
  for (int i = 0; i < Window().SelectionTabCount(); ++i)
    if (const int id = Window().TabSelectionID(i); id >= 0)
      order.push_back(id);
  return Window().Project().ContentBytes(order);
}

std::string UserSimulator::FileBytes(const std::string& File) {
  const auto written = std::filesystem::last_write_time(File);
  auto known = FFileBytes.find(File);
  if (known != FFileBytes.end() && known->second.first == written)
    return known->second.second;
  TFrostplannerProject project;
  project.LoadFromFile(File);
  std::string bytes = project.ContentBytes({});
  FFileBytes[File] = {written, bytes};
  return bytes;
}

std::string UserSimulator::FileState() const {
  const std::string file = Window().Presenter().OpenSaveHandler().FileName();
  std::ostringstream state;
  state << FStarts << " " << &Window().Project() << " " << file;
  std::error_code error;
  if (!file.empty() && std::filesystem::exists(file, error))
    state << " " << std::filesystem::last_write_time(file, error).time_since_epoch().count() << " "
          << std::filesystem::file_size(file, error);
  return state.str();
}

void UserSimulator::CheckSaveQuestion() {
  // The window would ask now exactly when what a save would write differs from the file. What the
  // file stands for is known exactly after an open or a save (the file read back), and for a
  // project without file (an empty project). An opened project's screens write the results of
  // their first calculation into their selections: where those differ from what the file holds
  // (figures that follow preferences other than the ones the file was made under), a save would
  // change the file, and the window asks.
  const bool asks = Window().Presenter().ProjectChanged();
  std::optional<std::string> now;
  try {
    now = CurrentBytes();
  } catch (const std::exception&) {
    // A project that cannot be written is asked for: the save says why.
  }
  const std::string fileState = FileState();
  // A project never saved carries the name it would be saved under.
  std::string file = Window().Presenter().OpenSaveHandler().FileName();
  std::error_code missing;
  if (!file.empty() && !std::filesystem::exists(file, missing))
    file.clear();
  // A new project (the file name of an untitled one stays the same) is empty and unnamed.
  const bool renewed = FNewProject && Window().SelectionTabCount() == 0 && Window().Project().Projectname.empty();
  FNewProject = false;
  const bool fileChanged = fileState != FFileState || renewed;
  FFileState = fileState;
  const std::pair<int, const TFrostplannerProject*> project{FStarts, &Window().Project()};
  const bool opened = std::exchange(FProjectSeen, project) != project;
  if (!now) {
    EXPECT_TRUE(asks) << FStepText << ": the project cannot be written, yet no save question would come";
    FBaseline.reset();
    return;
  }
  if (fileChanged && file.empty()) {
    // A new project, or one whose file could not be read: an empty one is what nothing changed.
    TFrostplannerProject empty;
    // The author a new project carries is no change of it.
    empty.CreatedBy = Window().Project().CreatedBy;
    FBaseline = empty.ContentBytes({});
  } else if (fileChanged) {
    std::optional<std::string> held;
    try {
      held = FileBytes(file);
    } catch (const std::exception& error) {
      ADD_FAILURE() << FStepText << ": the project's file " << file << " cannot be read back: " << error.what();
    }
    if (opened || (held && *now == *held)) {
      FBaseline = held;
    } else {
      // Saved just now, and the file read back is not what the project holds: what a save does not
      // write back is told when the file is opened; until then the question follows the project
      // as it was saved.
      FBaseline.reset();
      if (!asks)
        FBaseline = now;
    }
  }
  if (!FBaseline) {
    // Only a save or a new project tells again what the file stands for.
    return;
  }
  FDiffer = Differ(*now, *FBaseline, file.empty() ? std::string("an empty project") : "the file " + file);
  const bool differs = *now != *FBaseline;
  EXPECT_EQ(asks, differs) << FStepText << ": "
                           << (asks ? "the save question would come, yet a save would write what the file holds"
                                    : "no save question would come, yet a save would write something new")
                           << " [" << FDiffer << "]";
}

std::pair<std::string, QStringList> UserSimulator::Snapshot(const std::function<bool(const QWidget&)>& Leave) {
  Window().Presenter().ProjectChanged();
  std::string bytes;
  try {
    bytes = CurrentBytes();
  } catch (const std::exception& error) {
    bytes = std::string("(cannot be written: ") + error.what() + ")";
  }
  // A field that still holds a text it refused is read by the value it kept, which a switch of
  // units and back shows in its place.
  return {bytes, ProjectTexts(PageInView(), Leave)};
}

void UserSimulator::ExpectStationSearchStartedAgain(const std::string& When) {
  for (TFrameSearchQVZ* search : PageInView().findChildren<TFrameSearchQVZ*>()) {
    if (!search->isVisible())
      continue;
    const bool everyFilterAll = search->CBApplicationCode->currentIndex() <= 0 && search->RBHousing[0]->isChecked() &&
                                search->RBModuleAll->isChecked() && search->CBConnectionType->currentIndex() <= 0 &&
                                search->CBConnectionSizes->currentIndex() <= 0;
    EXPECT_TRUE(everyFilterAll) << FStepText << ": the station search of " << Where() << " keeps a filter after "
                                << When;
    const QTableView& list = *search->SGStandardQVZ;
    EXPECT_EQ(list.model()->rowCount(), static_cast<int>(search->Presenter().Predefined().size()))
        << FStepText << ": the station search of " << Where() << " lists not every station of its line after " << When;
    if (list.model()->rowCount() > 0) {
      EXPECT_EQ(list.currentIndex().row(), 0)
          << FStepText << ": the station search of " << Where() << " chooses another than its first station after "
          << When;
    }
  }
}

void UserSimulator::ExpectSame(const std::pair<std::string, QStringList>& Before,
                               const std::pair<std::string, QStringList>& After, const std::string& When) {
  EXPECT_TRUE(After.first == Before.first) << FStepText << ": the project holds something else after " << When << " ["
                                          << Differ(After.first, Before.first, "the project before") << "]";
  if (After.second == Before.second)
    return;
  qsizetype first = 0;
  while (first < Before.second.size() && first < After.second.size() && Before.second[first] == After.second[first])
    ++first;
  ADD_FAILURE() << FStepText << ": " << Where() << " shows something else after " << When << ": \""
                << (first < Before.second.size() ? Text(Before.second[first]) : std::string("(nothing)")) << "\" became \""
                << (first < After.second.size() ? Text(After.second[first]) : std::string("(nothing)")) << "\"";
}

void UserSimulator::CloseOtherWindows() {
  // Closing one window may delete others (a popup and its owner).
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    windows.emplace_back(widget);
  for (const QPointer<QWidget>& widget : windows)
    if (!widget.isNull() && Running() && widget != &Window() && widget->isVisible() &&
        qobject_cast<QMenu*>(widget.data()) == nullptr && widget->windowType() != Qt::ToolTip && !widget->isModal()) {
      std::cout << "[simulator]   closed the window \"" << Text(widget->windowTitle()) << "\" (" << Name(*widget) << ")"
                << std::endl;
      widget->close();
    }
  Settle();
}

void UserSimulator::CheckInvariants() {
  ASSERT_TRUE(Running()) << FStepText << ": the program ended";
  ASSERT_TRUE(Window().isVisible()) << FStepText << ": the main window is gone";
  EXPECT_EQ(ModalWindow(), nullptr) << FStepText << ": a dialog stays open";
  CheckWindowsFit();
  CheckIdle();
  CheckSaveQuestion();
}

void UserSimulator::StartProgram(const std::vector<std::string>& Arguments) {
  Start(Arguments);
  ++FStarts;
  // The window as it opens maximised on the screen the program is laid out for (the journeys'
  // program gives the simulator a screen of that size when it walks alone, see its main).
  Window().showNormal();
  Window().setGeometry(TargetScreen);
  Settle();
}

void UserSimulator::Walk(int Steps) {
  std::cout << "[simulator] seed " << GetParam().Seed << ", " << Steps << " steps; replay: fp_journeys --gtest_filter=UserSimulator.Seed/"
            << GetParam().Seed << " --fp-seed=" << GetParam().Seed << " --fp-steps=" << Steps << std::endl;
  FFiles = Machine.Documents() / "walk";
  std::filesystem::create_directories(FFiles);
  // The sample project is there to open, as on a user's machine.
  FProjects.push_back(FFiles / "Sample.fqprj");
  std::filesystem::copy_file(SampleProject(), FProjects.back());
  Dialogs.Otherwise([this](QWidget& Dialog) { Answer(Dialog); });
  if (FChance.Percent(50))
    StartProgram({FProjects.back().string()});
  else
    StartProgram();
  struct TChoice {
    TStep Step;
    int Weight;
  };
  const std::vector<TChoice> choices = {
      {&UserSimulator::MenuCommand, 6},        {&UserSimulator::NewPageButton, 8},
      {&UserSimulator::DiagramLine, 8},        {&UserSimulator::AppendFamilyToLine, 10},
      {&UserSimulator::ClickLineCell, 5},      {&UserSimulator::TypeValue, 14},
      {&UserSimulator::ChooseInList, 6},       {&UserSimulator::ClickButton, 5},
      {&UserSimulator::ChooseSomeTab, 8},      {&UserSimulator::ClickGridCell, 4},
      {&UserSimulator::ChangeView, 6},         {&UserSimulator::SwitchUnitsAndBack, 5},
      {&UserSimulator::SwitchPreferencesAndBack, 3}, {&UserSimulator::EditPreferences, 2},
      {&UserSimulator::SaveProject, 3},        {&UserSimulator::OpenProject, 3},
      {&UserSimulator::CloseTheProgram, 1}};
  int total = 0;
  for (const TChoice& choice : choices)
    total += choice.Weight;
  // The steps added later: each drawn before the ordinary step from their own chance, and taken
  // in its place.
  const std::vector<TChoice> later = {{&UserSimulator::ChangeLanguage, 2}, {&UserSimulator::SaveQuitAndReopen, 3}};
  for (FStep = 1; FStep <= Steps; ++FStep) {
    bool taken = false;
    const TChoice* laterStep = nullptr;
    for (int roll = FLaterChance.Below(100); const TChoice& choice : later) {
      if (roll < choice.Weight) {
        laterStep = &choice;
        break;
      }
      roll -= choice.Weight;
    }
    for (int attempt = 0; attempt < 20 && !taken; ++attempt) {
      const TChoice* chosen = laterStep;
      laterStep = nullptr;
      if (chosen == nullptr) {
        int roll = FChance.Below(total);
        chosen = &choices.front();
        for (const TChoice& choice : choices) {
          if (roll < choice.Weight) {
            chosen = &choice;
            break;
          }
          roll -= choice.Weight;
        }
      }
      const int messages = MessagesTold();
      const int questions = FSaveQuestions;
      FMessagesOfTabsShown = 0;
      FMessagesOfEarlierActions = 0;
      FMessagesAtActionStart = messages;
      FOrdinaryValue = false;
      FValueMovedInside = false;
      try {
        taken = (this->*chosen->Step)();
      } catch (const EJourney& error) {
        // A control the walk meant to use was not there: the user does something else.
        std::cout << "[simulator]   (not possible: " << error.what() << ")" << std::endl;
        taken = !FStepText.empty() && FStepText.starts_with("step " + std::to_string(FStep) + ":");
      }
      if (!taken)
        continue;
      CloseOtherWindows();
      const int shown = MessagesOfTheAction({.Seen = MessagesTold() - messages,
                                             .SaveQuestions = FSaveQuestions - questions,
                                             .OfTabsShown = FMessagesOfTabsShown,
                                             .OfEarlierActions = FMessagesOfEarlierActions,
                                             .ValueMovedInside = FValueMovedInside});
      EXPECT_LE(shown, 1) << FStepText << ": " << shown << " messages for one action";
      if (FKind == TStepKind::skTyping && FOrdinaryValue) {
        const QString now = FOrdinaryField != nullptr ? TextOfField(*FOrdinaryField) : QString();
        EXPECT_FALSE(AMessageForTheOrdinaryValueIsAFault(shown, FOrdinaryHeld, now))
            << FStepText << ": " << shown << " message(s) for an ordinary typed value the field took (\""
            << Text(FOrdinaryHeld) << "\" -> \"" << Text(now) << "\")";
      }
      CheckInvariants();
      if (HasFatalFailure() || HasFailure()) {
        std::cout << "[simulator] seed " << GetParam().Seed << " failed at " << FStepText << std::endl;
        Dialogs.Otherwise({});
        return;
      }
    }
    if (!taken)
      Announce(TStepKind::skLooking, "(nothing to do)");
  }
  std::cout << "[simulator] seed " << GetParam().Seed << ": " << Steps << " steps held; the layout check took "
            << FLayoutSeconds << " s, the figures across unit sets " << FFigureSeconds << " s, the looks for idleness "
            << FIdleSeconds << " s" << std::endl;
  // The walk's end: the program closes; whatever the project holds is left unsaved. A walk that
  // ends in German is asked in German.
  Dialogs.Otherwise([](QWidget& Dialog) {
    if (qobject_cast<QMessageBox*>(&Dialog) != nullptr)
      Click(ButtonCaptioned(Dialog, Tr("No")));
  });
  Quit();
  Dialogs.Otherwise({});
}

// A walk taken among the other journeys would walk on their 800 x 800 screen, which the program is
// not laid out for: it walks alone in a program of its own, started as the journeys' program with
// its seed and steps, which gives it the 1280 x 800 screen (see its main); its steps are printed
// with the others'.
void WalkInAProgramOfItsOwn(std::uint64_t Seed, int Steps) {
  const QString seed = QString::number(Seed);
  QProcess walk;
  walk.setProcessChannelMode(QProcess::ForwardedChannels);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The report of the tests the whole program ran is its own to write.
  environment.remove(QStringLiteral("GTEST_OUTPUT"));
  walk.setProcessEnvironment(environment);
  walk.start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_filter=UserSimulator.Seed/") + seed, QStringLiteral("--fp-seed=") + seed,
              QStringLiteral("--fp-steps=") + QString::number(Steps)});
  ASSERT_TRUE(walk.waitForStarted(-1)) << "the walk's own program did not start: " << Text(walk.errorString());
  walk.waitForFinished(-1);
  EXPECT_TRUE(walk.exitStatus() == QProcess::NormalExit && walk.exitCode() == 0)
      << "the walk of seed " << Seed << " failed in its own program (its steps above)";
}

TEST_P(UserSimulator, Seed) {
  const int steps = SimulatorSettings().Steps.value_or(GetParam().Steps);
  if (SimulatorWalksAlone())
    Walk(steps);
  else
    WalkInAProgramOfItsOwn(GetParam().Seed, steps);
}

INSTANTIATE_TEST_SUITE_P(, UserSimulator, ::testing::ValuesIn(WalksToTake()),
                         [](const ::testing::TestParamInfo<TFixedWalk>& Info) { return std::to_string(Info.param.Seed); });

} // namespace
} // namespace simulator
} // namespace fp::journey

#include "UserSimulator.moc"
