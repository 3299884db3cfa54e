#pragma once
// The band that heads the news of one release in the news dialog: the release's version on a
// light blue strip as wide as a news item.

#include <QFrame>

class QLabel;

namespace fp {

class TFrameNewsVersion : public QFrame {
  Q_OBJECT
public:
  static constexpr int BandWidth = 600;
  static constexpr int BandHeight = 41;

  explicit TFrameNewsVersion(QWidget* Parent = nullptr);

  QLabel* LabelVersion = nullptr;
};

} // namespace fp
