#pragma once
// The page "General" of the preferences dialog: the system type new line selections start with
// (with its picture), and which product pages the new-selection tab shows, in which order.

#include <string>
#include <vector>

#include "app/UPreferencesPage.h"
#include "model/UCommonTypes.h"

namespace fp {

class TPreferencesGeneralPage final : public TPreferencesPage {
public:
  // One line of the product-page list: a visible page of the set.
  struct TPageLine {
    int Tag = 0;
    std::string Caption;
    bool Checked = true;
  };

  // The system types the radio buttons stand for, by their index.
  static constexpr TSystemType Systems[] = {TSystemType::stDry, TSystemType::stPump, TSystemType::stGravity,
                                            TSystemType::stTranscritical};

  int Order() const override { return ppoGeneral; }
  std::string Caption() const override;
  void LoadPreferences(const TPreferences& Set) override;
  void SavePreferences(TPreferences& Set) const override;
  QWidget* CreateView(QWidget* Parent) override;

  // The chosen radio button (0..3, an index into Systems).
  int CurSystem() const { return FCurSystem; }
  void SetCurSystem(int Value);

  const std::vector<TPageLine>& Lines() const { return FLines; }
  // The user checked or cleared a line; clearing the last checked line is refused with a
  // message and the first line is checked again.
  void SetLineChecked(int Line, bool Checked);
  int SelectedLine() const { return FSelectedLine; }
  void SetSelectedLine(int Line) { FSelectedLine = Line; }
  // The selected line changes places with the one above or below; it stays selected.
  void MoveUp();
  void MoveDown();

private:
  int FCurSystem = 0;
  std::vector<TPageLine> FLines;
  int FSelectedLine = -1;
};

} // namespace fp
