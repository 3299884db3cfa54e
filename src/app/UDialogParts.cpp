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
