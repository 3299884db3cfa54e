#pragma once
// The drawings of the cold-room pages, as SVG sources of our own: a cold room, the two
// controllers and the three connection diagrams (single phase; three phase with the 3 kW
// compressor; three phase with the 5.5 kW compressor and a second condenser-fan output). Each
// diagram shows the controller's terminal strip, the supply and every load on its own terminal.

#include <QPixmap>

#include <string>

namespace fp {

enum class TColdRoomDrawing { crdColdRoom, crdController101, crdController103, crdOnePhase, crd3PhaseLow, crd3PhaseHigh };

std::string ColdRoomDrawingSvg(TColdRoomDrawing Drawing);
// The drawing at its own size (empty when the source does not render).
QPixmap ColdRoomDrawingPixmap(TColdRoomDrawing Drawing);

} // namespace fp
