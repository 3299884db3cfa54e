#pragma once
// One news item of the news dialog: a product picture, a bold header and the text of what is new,
// on a white strip with a line under it that parts it from the next item. The dialog stacks one
// frame per item and fits each header to the frame's width.

#include <QFrame>

#include <functional>

class QLabel;
class QTextEdit;

namespace fp {

// The point size a header keeps: from PointSize down, one point at a time, until the text's
// width at that size (TextWidthAt) fits into Room or the size is 6. A header that fits, an empty
// one and a font already at 6 points or below keep their size; nothing is ever enlarged.
int FitHeaderPointSize(int PointSize, int Room, const std::function<int(int PointSize)>& TextWidthAt);

class TFrameNews : public QFrame {
  Q_OBJECT
public:
  static constexpr int MinHeaderPointSize = 6;

  explicit TFrameNews(QWidget* Parent = nullptr);

  // Shrinks the header font until the header fits on one line: the room is the frame's width
  // less the header's left position less 25 pixels. Call it after the header text and the
  // picture (which moves the header) are final.
  void UpdateSize();

  QLabel* LblHeader() const { return FLblHeader; }
  QTextEdit* MemoDetail() const { return FMemoDetail; }
  QLabel* ImageProduct() const { return FImageProduct; }
  QFrame* Bevel1() const { return FBevel1; }

private:
  QLabel* FLblHeader = nullptr;
  QTextEdit* FMemoDetail = nullptr;
  QLabel* FImageProduct = nullptr;
  QFrame* FBevel1 = nullptr;
};

} // namespace fp
