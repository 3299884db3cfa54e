#pragma once
// The review copies of the line screens, registered with the screen gallery by the gallery tool.

class QObject;

namespace fp {

class TColumnHandlerList;
class TUnitController;

// Every screen below.
void RegisterLineGalleryScreens();

// "line-frames": the selection criteria, product families, candidate grid and code numbers of a
// filter drier in an R134a liquid line, from the sample databases of the program folder.
// "safety-valves": the safety-valve screen with two valves of an R134a plant on one common
// outlet.
// "qvz-results": the results frame of a six-module station behind a pipe in an ammonia liquid line.
// "qvz-details" and "line-candidates": the line details forms over that station and that pipe.
// "line-screen": the line screen with a solenoid valve, a filter drier and a sight glass in the
// cold room's liquid line; "line-picture": that line as its picture; "line-screen-blend-pipes":
// that line over the blend R407C with its pipes added; "line-screen-tc": the discharge line of an
// R744 transcritical booster with a pipe and a stop valve.
// "operating-conditions" (a dry R134a liquid line with the picker beside it),
// "operating-conditions-hot-gas" (an R717 pump circulation with hot-gas defrost),
// "operating-conditions-tc" (the transcritical R744 booster), and each of those three once more
// with German captions ("...-de"), the longest texts the frames must hold.
void RegisterOperatingConditionsGalleryScreens();

// "water-valve", "internal-hx", "el-controls" and "ejector": the component pages of their own
// gallery file.
void RegisterComponentScreensGallery();

// "component-page": the general component page with the solenoid valves of an ammonia liquid
// line searched.
void RegisterComponentPageGallery();

// For the other gallery files of the line screens: the sample data of the program folder, read
// once; and a session's preference sets, result columns, converters and selection context for
// as long as Owner lives (its result columns answered).
void LoadLineGallerySampleData();
TColumnHandlerList& InstallLineGallerySession(QObject& Owner, TUnitController& Units);

class ISessionIdentity;
// An engineer of the global country, for the gallery screens of the later screens.
const ISessionIdentity& LineGalleryIdentity();

} // namespace fp
