#pragma once
// A tile of the recent-projects column on the new-selection page: the project's name as a link,
// the date it was last saved and a line below. A click on the name reopens the project.

#include <QLabel>
#include <QWidget>

#include <functional>
#include <string>

class QFrame;

namespace fp {

// A one-line label that shortens its text with "..." at the end when it is too narrow, and is
// underlined while the pointer is over it.
class TElidedLinkLabel : public QLabel {
  Q_OBJECT
public:
  explicit TElidedLinkLabel(QWidget* Parent = nullptr);
  void SetFullText(const QString& Text);
  const QString& FullText() const { return FFullText; }
  QSize minimumSizeHint() const override;

signals:
  void clicked();

protected:
  void resizeEvent(QResizeEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  void Elide();
  void SetUnderline(bool Value);

  QString FFullText;
};

// The text of a tile: the file name without folder and extension.
std::string RecentTileName(const std::string& FileName);

class TFrameRecent : public QWidget {
  Q_OBJECT
public:
  using TFileClickedEvent = std::function<void(TFrameRecent* Sender, const std::string& FileName)>;

  explicit TFrameRecent(QWidget* Parent = nullptr);

  // Shows the file's name and its modification date (the short date format).
  void SetFile(const std::string& FileName);
  const std::string& FileName() const { return FFileName; }

  TElidedLinkLabel* LblFileName = nullptr;
  QLabel* LblDate = nullptr;
  TFileClickedEvent OnFileClicked;

private:
  std::string FFileName;
};

} // namespace fp
