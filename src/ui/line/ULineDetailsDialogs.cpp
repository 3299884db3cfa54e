/*
 * Reads candidates, lines and valve stations through const references and returns plain strings,
 * rectangles and pixel offsets; no state is kept between calls, so the order of calls does not
 * matter. Texts come from the model's own description and message functions, while the two layout
 * functions are pure integer arithmetic.
 */
#include "ui/line/ULineDetailsDialogs.h"

#include <algorithm>
#include <vector>

#include "equations/CQVZValve.h"
#include "equations/CTypeCode.h"
#include "model/CLineComponent.h"
#include "properties/UMessageFormat.h"
#include "properties/UTranslate.h"
#include "selections/CACSelectionLine.h"
#include "selections/UCommonFunctions.h"
#include "session/UWarningTexts.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

std::string CandidateCaption(const TACComponent& C) {
  std::vector<std::string> lines;
  const auto* component = dynamic_cast<const TLineComponent*>(&C);
  lines.push_back(component != nullptr ? GetComponentDescription(*component, false) : C.ProductID());
  if (!C.ErrValue().Empty())
    lines.push_back(TrFormat("Error: %s", {ErrorToString(C.ErrValue()[0])}));
  else if (!C.WarnValue().Empty())
    lines.push_back(TrFormat("Warning: %s", {WarningToString(C.WarnValue()[0])}));
  std::string caption = C.NotInDB() ? tr("Selection (not found in current database):") : tr("Selection:");
  caption += " " + lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i)
    caption += ". " + lines[i];
  return caption;
}

bool CandidateChoiceAccepted(const TACSelectionLine& Line, int LineIdx, int OrgIdx) {
  // Checked first so that SelectedIdx is not asked for a position outside the line; such a choice
  // counts as refused.
  if (LineIdx < 0 || LineIdx >= Line.Count())
    return false;
  return Line.SelectedIdx(LineIdx) != OrgIdx;
}

QRect PlaceInside(const QRect& Wanted, const QRect& Available) { return FitInside(Wanted, Available); }

QRect DetailsDialogGeometry(const QRect& Screen, const QPoint& Below, const QSize& Grid, int MinimumHeight,
                            const QSize& Frame) {
  // Worked out from the screen's own corner, as on a screen of its own.
  int x = Below.x() - Screen.left();
  int y = Below.y() - Screen.top();
  const int clientWidth = std::min(Screen.width() - 100, Grid.width());
  // MinimumHeight wins over the room left: on a 1080 px high screen with y = 1000 the room is -20,
  // so a minimum of 200 gives 200. With a 39 px frame the height is 239, and y then moves up to
  // 1080 - 239 - 50 = 791.
  const int clientHeight = std::max(std::min(Screen.height() - (y + 100), Grid.height()), MinimumHeight);
  const int width = clientWidth + Frame.width();
  const int height = clientHeight + Frame.height();
  if (x + width > Screen.width())
    x = Screen.width() - width - 10;
  if (y + height + 50 > Screen.height())
    y = Screen.height() - height - 50;
  return PlaceInside(QRect(Screen.left() + x, Screen.top() + y, width, height), Screen);
}

TQVZValveTexts QVZValveTexts(const TQVZValve& AValve) {
  TQVZValveTexts texts;
  texts.TypeCode = AValve.TypeCodeStr();
  AValve.GetTypeStringAndCodeNumber(texts.TypeString, texts.CodeNumber);
  const TTypeCode& code = AValve.TypeCode();
  texts.Connection = QVZConnectionTypeToString(code.ConnectionType()) + " " + std::to_string(code.ConnectionSize());
  return texts;
}

TTopPanelLayout ArrangeTopPanel(const std::array<int, 4>& CaptionWidths, const std::array<int, 4>& EditWidths) {
  TTopPanelLayout layout;
  int x = 5;
  for (std::size_t i = 0; i < 4; ++i) {
    layout.Caption[i] = x;
    layout.Edit[i] = x + CaptionWidths[i] + 5;
    // The fourth pair ends the strip; going on would write past the three bevels.
    if (i == 3)
      break;
    layout.Bevel[i] = layout.Edit[i] + EditWidths[i] + 5;
    // With a caption of 40 and an edit of 100, the first pair gives edit 50, bevel 155 and next
    // caption 161.
    x = layout.Bevel[i] + 6;
  }
  return layout;
}

} // namespace fp
