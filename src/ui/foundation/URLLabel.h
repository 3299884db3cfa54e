#pragma once
// Labels that open a web address or a new e-mail when clicked (about, update and documentation
// places), coloured like links: blue, underlined under the mouse, red while pressed.

#include <QColor>
#include <QLabel>

namespace fp {

class TLinkLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLinkLabel(QWidget* Parent = nullptr);

  QColor ColorNormal;
  QColor ColorMoveOver{Qt::blue};
  QColor ColorClick{Qt::red};
  // What a click opens.
  virtual QString Target() = 0;

protected:
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void ShowColor(const QColor& Color, bool Underline);

private:
  bool FPressed = false;
};

class TURLLabel : public TLinkLabel {
  Q_OBJECT
public:
  explicit TURLLabel(QWidget* Parent = nullptr);
  // The address; empty: the caption is the address.
  QString URL;
  QString Target() override;
};

class TvrxEMailLabel : public TLinkLabel {
  Q_OBJECT
public:
  explicit TvrxEMailLabel(QWidget* Parent = nullptr);
  // The address (empty: the caption) and the subject of the new e-mail; both are trimmed.
  QString Email;
  QString Subject;
  QString Target() override;
};

} // namespace fp
