#include "app/UDialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CImagesDataModule.h"
#include "ui/foundation/UScreenFit.h"

namespace fp {

QPushButton* AddOKButtonRow(QVBoxLayout& Layout, QWidget& Dialog) {
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* ok = new QPushButton(QString::fromStdString(tr("OK")), &Dialog);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  row->addWidget(ok);
  Layout.addLayout(row);
  return ok;
}

QLabel* AddWizardCaption(QVBoxLayout& Layout, QWidget& Dialog, double FontScale) {
  auto* band = new QWidget(&Dialog);
  band->setAutoFillBackground(true);
  QPalette white = band->palette();
  white.setColor(QPalette::Window, Qt::white);
  band->setPalette(white);
  auto* bandLayout = new QHBoxLayout(band);
  auto* caption = new QLabel(band);
  caption->setObjectName(QStringLiteral("LblCaption"));
  QFont font = caption->font();
  font.setPointSizeF(font.pointSizeF() * FontScale);
  font.setBold(true);
  caption->setFont(font);
  bandLayout->addWidget(caption);
  Layout.addWidget(band);
  return caption;
}

TWizardButtons AddWizardButtons(QVBoxLayout& Layout, QWidget& Dialog) {
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  TWizardButtons buttons{new QPushButton(&Dialog), new QPushButton(&Dialog)};
  buttons.Prev->setObjectName(QStringLiteral("BtnPrev"));
  buttons.Next->setObjectName(QStringLiteral("BtnNext"));
  buttons.Next->setDefault(true);
  row->addWidget(buttons.Prev);
  row->addWidget(buttons.Next);
  Layout.addLayout(row);
  return buttons;
}

TScrollBox* AddWizardClient(QVBoxLayout& Layout, QWidget& Steps) {
  auto* box = new TScrollBox(Layout.parentWidget());
  box->setObjectName(QStringLiteral("SBClient"));
  box->setWidget(&Steps);
  Layout.addWidget(box, 1);
  return box;
}

namespace {

// Takes Widget out of Layout or of the layout inside it that holds it.
bool TakeOutOfLayout(QLayout& Layout, QWidget& Widget) {
  for (int i = 0; i < Layout.count(); ++i) {
    QLayoutItem* item = Layout.itemAt(i);
    if (item->widget() == &Widget) {
      delete Layout.takeAt(i);
      return true;
    }
    if (item->layout() != nullptr && TakeOutOfLayout(*item->layout(), Widget))
      return true;
  }
  return false;
}

} // namespace

bool FitWizardToWorkArea(QDialog& Wizard, QLabel& Caption, QPushButton& Prev, QPushButton& Next) {
  auto* client = Wizard.findChild<TScrollBox*>(QStringLiteral("SBClient"));
  const QRect area = WorkAreaOf(Wizard);
  if (client == nullptr || client->widget() == nullptr || area.isEmpty())
    return false;
  // The wizard as its steps would have it, without the scroll box's limit to the screen: what
  // stands around the box now, and the steps' room. (The wizard's own wished size is not asked:
  // on a step just changed it still holds the old step's.)
  const QSize around = Wizard.size() - client->size() + QSize(2, 2) * client->frameWidth();
  const QSize frame = Wizard.frameGeometry().size() - Wizard.geometry().size();
  // A step's least size can pass its wished one (a panel shown on a later step): the larger counts.
  const QSize steps = client->widget()->sizeHint().expandedTo(client->widget()->minimumSizeHint());
  const QSize whole = steps + around + frame;
  if (whole.width() <= area.width() && whole.height() <= area.height()) {
    if (Wizard.width() < whole.width() - frame.width() || Wizard.height() < whole.height() - frame.height()) {
      Wizard.resize((whole - frame).expandedTo(Wizard.size()));
      FitWindowToScreen(Wizard);
    }
    return false;
  }
  QWidget* band = Caption.parentWidget();
  auto* bandRow = band != nullptr ? qobject_cast<QBoxLayout*>(band->layout()) : nullptr;
  // Once moved into the band, the buttons stay there for the wizard's later steps.
  if (bandRow != nullptr && Wizard.layout() != nullptr && Prev.parentWidget() != band) {
    TakeOutOfLayout(*Wizard.layout(), Prev);
    TakeOutOfLayout(*Wizard.layout(), Next);
    bandRow->addStretch(1);
    bandRow->addWidget(&Prev);
    bandRow->addWidget(&Next);
    // A widget given a new parent is hidden until shown again.
    Prev.show();
    Next.show();
  }
  Wizard.resize(whole.boundedTo(area.size() - frame));
  FitWindowToScreen(Wizard);
  return true;
}

QString QTr(std::string_view English) { return QString::fromStdString(tr(English)); }

namespace {

TModalRunner& ModalRunner() {
  static TModalRunner runner;
  return runner;
}

} // namespace

int RunModal(QDialog& Dialog) {
  if (const TModalRunner& runner = ModalRunner())
    return runner(Dialog);
  return Dialog.exec();
}

TModalRunner SetModalRunner(TModalRunner Runner) { return std::exchange(ModalRunner(), std::move(Runner)); }

const TImagesDataModule* InstalledImagesDataModule() {
  try {
    return &ImagesDataModule();
  } catch (const EFrostplannerError&) {
    return nullptr;
  }
}

} // namespace fp
