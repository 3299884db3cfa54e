#include "app/UDialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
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
